#pragma once
// A disk that takes only so many more bytes in any file, for a test: the
// kernel's file size limit makes a write stop part way, as a full disk
// does (root too). The limit holds while the object lives.
#include <sys/resource.h>

namespace vw {

class LimiteDeTamano {
 public:
  explicit LimiteDeTamano(rlim_t bytes);
  ~LimiteDeTamano();
  LimiteDeTamano(const LimiteDeTamano&) = delete;
  LimiteDeTamano& operator=(const LimiteDeTamano&) = delete;

 private:
  rlimit anterior_{};
  void (*anteriorSenal_)(int) = nullptr;
};

}  // namespace vw
