// What every window of the program does the same way: the classic window
// font, centring, handlers run guarded, and labels that act as links.
#pragma once

#include <QFont>
#include <QObject>
#include <QRect>
#include <QStringList>
#include <functional>

#include "platform.h"

class QWidget;

namespace platform {

// The windows were drawn for "MS Sans Serif", which is rarely installed
// here. The font matcher's usual sans would be much wider and cut captions
// and fixed-width lines; Liberation Sans (and Arial after it) has the narrow
// metrics the layouts want. The families in that order of preference.
QStringList classicFamilies();

// The classic face at a character height in pixels, so text fits its
// control whatever the screen's resolution.
QFont classicFont(int pixelSize);

// Font look-ups by name (a form's own font, "Arial" in a message, "Courier
// New") go to the metric-compatible twins of the classic desktop's fonts.
void substituteClassicFonts();

// The rectangle of the given size whose centre is the centre of area.
QRect centredIn(QSize size, const QRect& area);

// Connects a signal to a handler method of receiver. The handler runs
// guarded: an error it raises goes to the standard error box and the program
// goes on, and never unwinds through Qt's own event code, which is not built
// to be unwound and would leak or lose state.
template <typename Sender, typename Signal, typename Receiver>
void connectGuarded(Sender* sender, Signal signal, Receiver* receiver, void (Receiver::*handler)()) {
  QObject::connect(sender, signal, receiver, [receiver, handler] { runHandler([&] { (receiver->*handler)(); }); });
}

// Makes a label act as a link: a release of the left button over it runs
// handler, guarded. The label shows the pointing hand.
void onClick(QWidget* label, std::function<void()> handler);

}  // namespace platform
