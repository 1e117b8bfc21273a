#pragma once
// A clock's dialogue run in a child process that dies (SIGKILL) at a chosen
// point: what it saved stays on disk, the simulated clock in the parent is
// as it was, and a new dialogue then shows what the next session does.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

namespace vw {

// Runs `dialogo` in a child process; true when the child was killed.
inline bool EnProcesoQueMuere(const std::function<void()>& dialogo) {
  std::fflush(nullptr);
  const pid_t hijo = ::fork();
  if (hijo == 0) {
    dialogo();
    ::_exit(0);
  }
  int estado = 0;
  ::waitpid(hijo, &estado, 0);
  return WIFSIGNALED(estado) && WTERMSIG(estado) == SIGKILL;
}

// A write that kills the process before anything is written.
inline ssize_t MorirAlEscribir(int, const void*, size_t) {
  ::raise(SIGKILL);
  return -1;
}

// A write that kills the process once it is written.
inline ssize_t EscribirYMorir(int fd, const void* datos, size_t n) {
  const ssize_t r = ::write(fd, datos, n);
  ::raise(SIGKILL);
  return r;
}

}  // namespace vw
