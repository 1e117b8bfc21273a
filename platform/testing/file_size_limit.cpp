#include "platform/testing/file_size_limit.h"

#include <csignal>

namespace vw {

LimiteDeTamano::LimiteDeTamano(rlim_t bytes) {
  // Past the limit a write fails with EFBIG instead of ending the process.
  anteriorSenal_ = std::signal(SIGXFSZ, SIG_IGN);
  ::getrlimit(RLIMIT_FSIZE, &anterior_);
  rlimit nuevo = anterior_;
  nuevo.rlim_cur = bytes;
  ::setrlimit(RLIMIT_FSIZE, &nuevo);
}

LimiteDeTamano::~LimiteDeTamano() {
  ::setrlimit(RLIMIT_FSIZE, &anterior_);
  std::signal(SIGXFSZ, anteriorSenal_);
}

}  // namespace vw
