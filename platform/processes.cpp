#include "platform/processes.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "platform/cp1252.h"

extern char** environ;

namespace vw {
namespace {

// Statuses kept for children nobody has asked about (programs not waited
// for): enough for every program of one trigger, never a growing table.
constexpr size_t kMaxTerminados = 256;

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
  if (r != 0) return {false, 0, Win1252DeUtf8(std::strerror(r))};
  vivos_.insert(pid);
  return {true, pid, {}};
}

Lanzamiento ProcesosSistema::LanzarArgumentos(const std::vector<std::string>& argumentos) {
  Recoger();
  if (argumentos.empty() || argumentos[0].empty()) return {false, 0, "sin programa"};
  std::vector<std::string> utf8;
  for (const auto& a : argumentos) utf8.push_back(Utf8DeWin1252(a));
  std::vector<char*> argv;
  for (auto& a : utf8) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t acciones;
  posix_spawn_file_actions_init(&acciones);
  posix_spawn_file_actions_addopen(&acciones, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&acciones, 2, "/dev/null", O_WRONLY, 0);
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
    if (r == 0 || (r < 0 && errno == EINTR)) {
      ++it;
      continue;
    }
    if (r > 0) {
      if (terminados_.size() >= kMaxTerminados) terminados_.erase(terminados_.begin());
      terminados_[*it] = Codigo(estado);
    }
    it = vivos_.erase(it);
  }
}

}  // namespace vw
