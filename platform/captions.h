// Captions that fit. The forms give each control the size it had on the
// platform they were drawn for; here the fonts and the style's indicators
// are a little wider, and a caption would be cut ("Don't show this warning
// box agai"). So each control is widened as far as its caption needs, and
// no further: it keeps its place, and the window its size.
#pragma once

class QWidget;

namespace platform {

// The width a label, button, check box or radio button needs to show its
// whole caption (its icon and indicator included); 0 for other widgets and
// for controls without a caption.
int captionWidth(const QWidget* control);

// Widens every captioned control of the window that is narrower than its
// caption needs, without moving it or reaching past its parent's right edge.
void fitCaptions(QWidget* window);

}  // namespace platform
