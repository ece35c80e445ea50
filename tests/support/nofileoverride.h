// Makes the superuser obey file permissions: drops the two capabilities that
// let root read, write and search regardless of them (CAP_DAC_OVERRIDE and
// CAP_DAC_READ_SEARCH). The identity stays the same, so a checkout in a
// folder only root may enter (such as /root) stays reachable.
//
// They leave the permitted set too, not only the effective one: Qt asks
// access(2) whether a file is writable, and for root that looks at the
// permitted set. So the drop lasts for the rest of the test program, which
// costs it nothing: every file it changes is its own. Outside root nothing
// changes.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testing_support {

class NoFileOverride {
 public:
  NoFileOverride() {
    if (geteuid() != 0) return;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps[2] = {};
    if (syscall(SYS_capget, &header, caps) != 0) return;
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
      caps[cap / 32].effective &= ~(1u << (cap % 32));
      caps[cap / 32].permitted &= ~(1u << (cap % 32));
      caps[cap / 32].inheritable &= ~(1u << (cap % 32));
    }
    dropped_ = syscall(SYS_capset, &header, caps) == 0;
  }

  // False when file permissions still do not bind (root that could not drop).
  bool effective() const { return geteuid() != 0 || dropped_; }

 private:
  bool dropped_ = false;
};

}  // namespace testing_support
