/*
 * Starts child processes, through the shell or directly, and tracks each by its pid. A successful
 * start puts the pid in vivos_; Recoger later moves it to terminados_ with its exit code, where
 * Estado picks it up. Captured output travels separately, through a pipe whose reading end waits
 * in salidas_ for Salida to drain it.
 */
#include "platform/processes.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/cp1252.h"

extern char** environ;

namespace vw {
namespace {

// Statuses kept for children nobody has asked about (programs not waited
// for): enough for every program of one trigger, never a growing table.
constexpr size_t kMaxTerminados = 256;

// An exit with 3 gives 3; a death by signal gives -1.
int Codigo(int estado) { return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1; }

}  // namespace

Lanzamiento ProcesosSistema::Lanzar(const std::string& lineaComando) {
  Recoger();
  const std::string comando = Utf8DeWin1252(lineaComando);
  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  posix_spawn_file_actions_addclosefrom_np(&acciones, 3);
  char sh[] = "sh";
  char opcion[] = "-c";
  char* argumentos[] = {sh, opcion, const_cast<char*>(comando.c_str()), nullptr};
  pid_t pid = 0;
  const int r = posix_spawn(&pid, "/bin/sh", &acciones, nullptr, argumentos, environ);
  posix_spawn_file_actions_destroy(&acciones);
  // Only a failure to start the shell shows here. A command the shell cannot find still counts as
  // started, and its 127 comes later through Estado.
  if (r != 0) return {false, 0, Win1252DeUtf8(std::strerror(r))};
  vivos_.insert(pid);
  return {true, pid, {}};
}

ProcesosSistema::~ProcesosSistema() {
  for (const auto& [id, fd] : salidas_) ::close(fd);
}

Lanzamiento ProcesosSistema::LanzarArgumentos(const std::vector<std::string>& argumentos) {
  return Arrancar(argumentos, -1);
}

Lanzamiento ProcesosSistema::LanzarConSalida(const std::vector<std::string>& argumentos) {
  int tubo[2];
  if (::pipe2(tubo, O_CLOEXEC) != 0) return {false, 0, Win1252DeUtf8(std::strerror(errno))};
  // The child holds its own copies of the writing end, so the parent must close this one: while it
  // stayed open, reading would never reach the end.
  const Lanzamiento l = Arrancar(argumentos, tubo[1]);
  ::close(tubo[1]);
  if (!l.ok) {
    ::close(tubo[0]);
    return l;
  }
  ::fcntl(tubo[0], F_SETFL, ::fcntl(tubo[0], F_GETFL) | O_NONBLOCK);
  salidas_[l.id] = tubo[0];
  return l;
}

std::string ProcesosSistema::Salida(int64_t id) {
  auto it = salidas_.find(id);
  if (it == salidas_.end()) return {};
  std::string leido;
  char bloque[4096];
  for (;;) {
    const ssize_t n = ::read(it->second, bloque, sizeof bloque);
    if (n > 0) {
      leido.append(bloque, static_cast<size_t>(n));
      continue;
    }
    // A read interrupted by a signal has lost nothing and is simply repeated.
    if (n < 0 && errno == EINTR) continue;
    // Nothing more for now (EAGAIN), or the end: every writer has gone.
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
      ::close(it->second);
      // Forgetting the descriptor along with closing it keeps the destructor from closing that
      // number a second time.
      salidas_.erase(it);
    }
    return leido;
  }
}

Lanzamiento ProcesosSistema::Arrancar(const std::vector<std::string>& argumentos, int salida) {
  Recoger();
  if (argumentos.empty() || argumentos[0].empty()) return {false, 0, "sin programa"};
  std::vector<std::string> utf8;
  for (const auto& a : argumentos) utf8.push_back(Utf8DeWin1252(a));
  std::vector<char*> argv;
  // These pointers lead into the strings of utf8, which must therefore be complete before this
  // loop and outlive the spawn.
  for (auto& a : utf8) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  if (salida >= 0) {
    posix_spawn_file_actions_adddup2(&acciones, salida, 1);
    posix_spawn_file_actions_adddup2(&acciones, salida, 2);
  } else {
    posix_spawn_file_actions_addopen(&acciones, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&acciones, 2, "/dev/null", O_WRONLY, 0);
  }
  // Actions run in the order added, so the pipe is already copied onto 1 and 2 when everything
  // from 3 up is closed.
  posix_spawn_file_actions_addclosefrom_np(&acciones, 3);
  pid_t pid = 0;
  const int r = posix_spawnp(&pid, argv[0], &acciones, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&acciones);
  if (r != 0) return {false, 0, Win1252DeUtf8(std::strerror(r))};
  vivos_.insert(pid);
  return {true, pid, {}};
}

EstadoProceso ProcesosSistema::Estado(int64_t id) {
  Recoger();
  if (auto it = terminados_.find(id); it != terminados_.end()) {
    const EstadoProceso e{false, it->second};
    // A status is handed out once; asking again for the same id gives -1.
    terminados_.erase(it);
    return e;
  }
  if (vivos_.count(id) != 0) return {true, -1};
  return {false, -1};  // not a child of this program
}

void ProcesosSistema::Recoger() {
  for (auto it = vivos_.begin(); it != vivos_.end();) {
    int estado = 0;
    const pid_t r = ::waitpid(static_cast<pid_t>(*it), &estado, WNOHANG);
    // Still running, or the wait was interrupted: the pid stays for the next round.
    if (r == 0 || (r < 0 && errno == EINTR)) {
      ++it;
      continue;
    }
    if (r > 0) {
      // The map is ordered by pid, so a full table drops the lowest id, not the oldest.
      if (terminados_.size() >= kMaxTerminados) terminados_.erase(terminados_.begin());
      terminados_[*it] = Codigo(estado);
    }
    // Also reached when waitpid fails otherwise; no status is stored then, and Estado answers -1.
    it = vivos_.erase(it);
  }
}

}  // namespace vw
