#pragma once
// Outside programs the operator names (the dependent programs): started as
// the operator wrote their command line, waited for or not. The program's
// implementation runs them through the system's shell; tests use a fake
// that only records.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace vw {

struct Lanzamiento {
  bool ok = false;
  int64_t id = 0;      // the process, for Estado
  std::string motivo;  // why it could not start
};

struct EstadoProceso {
  bool corriendo = false;
  // The exit status once ended; -1 when it ended by a signal or is unknown.
  int codigo = -1;
};

// Exit statuses with which the shell says the command could not be run:
// not executable (126) or not found (127).
inline constexpr int kCodigoNoEjecutable = 126;
inline constexpr int kCodigoNoEncontrado = 127;

class Procesos {
 public:
  virtual ~Procesos() = default;
  // Starts the command line (Windows-1252) in the working folder.
  virtual Lanzamiento Lanzar(const std::string& lineaComando) = 0;
  // Starts a program the program built from data (addresses, ports): the
  // program by name (looked up on the PATH) with these arguments, each one
  // argument whatever it holds; no shell reads them. Its output is
  // discarded. Texts are Windows-1252.
  virtual Lanzamiento LanzarArgumentos(const std::vector<std::string>& argumentos) = 0;
  // The same, with what the program writes (standard output and error
  // together) kept for Salida.
  virtual Lanzamiento LanzarConSalida(const std::vector<std::string>& argumentos) = 0;
  // What a program started by LanzarConSalida wrote since the last call,
  // as it wrote it (the system's encoding); "" when nothing new. Never
  // waits. Once the program has ended and everything was read, "".
  virtual std::string Salida(int64_t id) = 0;
  virtual EstadoProceso Estado(int64_t id) = 0;
};

// The machine's processes: `/bin/sh -c <command line>`, since the line is
// the operator's own and may hold arguments, redirections or several
// commands. The child gets none of the program's open descriptors beyond
// the standard three (lines, sockets and the folder lock stay the
// program's). Ended children are collected at every call, so a program
// that runs for months leaves no zombies behind.
class ProcesosSistema : public Procesos {
 public:
  ProcesosSistema() = default;
  ProcesosSistema(const ProcesosSistema&) = delete;
  ProcesosSistema& operator=(const ProcesosSistema&) = delete;
  ~ProcesosSistema() override;

  Lanzamiento Lanzar(const std::string& lineaComando) override;
  Lanzamiento LanzarArgumentos(const std::vector<std::string>& argumentos) override;
  Lanzamiento LanzarConSalida(const std::vector<std::string>& argumentos) override;
  std::string Salida(int64_t id) override;
  EstadoProceso Estado(int64_t id) override;

 private:
  // `salida`: the descriptor the child writes to (-1: its output is discarded).
  Lanzamiento Arrancar(const std::vector<std::string>& argumentos, int salida);
  void Recoger();
  std::set<int64_t> vivos_;
  // The reading end of each captured program's output, until it is read to its end.
  std::map<int64_t, int> salidas_;
  // Exit statuses of ended children not asked for yet (bounded).
  std::map<int64_t, int> terminados_;
};

}  // namespace vw
