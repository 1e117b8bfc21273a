#pragma once
// Processes for tests: nothing is run. Each start is recorded; a process
// "runs" for the time the test gives its command, on the test's time source,
// and then ends with the status given.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/processes.h"
#include "platform/time_source.h"

namespace vw {

class ProcesosPrueba : public Procesos {
 public:
  explicit ProcesosPrueba(FuenteTiempo& tiempo) : tiempo_(tiempo) {}

  struct Comportamiento {
    int64_t duracionMs = 0;  // how long it runs
    int codigo = 0;          // its exit status
    bool noArranca = false;  // the start itself fails
  };
  // By exact command line; any other command ends at once with status 0.
  std::map<std::string, Comportamiento> comportamientos;
  // What a command started by LanzarConSalida writes, all at its start.
  std::map<std::string, std::string> salidas;
  // Runs at each start, with the command line (a test may act then).
  std::function<void(const std::string&)> alLanzar;

  struct Lanzado {
    std::string comando;     // an argument vector's arguments joined by blanks
    int64_t momentoMs = 0;   // monotonic time of the start
    std::vector<std::string> argumentos;  // of LanzarArgumentos; empty for a command line
  };
  std::vector<Lanzado> lanzados;
  // How many times each process was asked whether it still runs.
  int consultas = 0;

  Lanzamiento Lanzar(const std::string& lineaComando) override;
  // Recorded as its arguments and, for `comportamientos`, joined by blanks.
  Lanzamiento LanzarArgumentos(const std::vector<std::string>& argumentos) override;
  Lanzamiento LanzarConSalida(const std::vector<std::string>& argumentos) override;
  std::string Salida(int64_t id) override;
  EstadoProceso Estado(int64_t id) override;

  std::vector<std::string> Comandos() const;

 private:
  struct Proceso {
    int64_t finMs = 0;
    int codigo = 0;
    std::string salida;  // not read yet
  };
  FuenteTiempo& tiempo_;
  std::vector<Proceso> procesos_;
};

}  // namespace vw
