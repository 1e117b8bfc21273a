/*
 * Simulates processes by bookkeeping: a start stores its end time, and later queries compare that
 * with the test's clock. The start methods are layered, LanzarConSalida on LanzarArgumentos on
 * Lanzar, each adding to the record just made. An id is a 1-based position in `procesos_`, which
 * only grows.
 */
#include "platform/testing/procesos_prueba.h"

#include <utility>

namespace vw {

Lanzamiento ProcesosPrueba::Lanzar(const std::string& lineaComando) {
  const int64_t ahora = tiempo_.Milisegundos();
  lanzados.push_back({lineaComando, ahora, {}});
  // Runs before the lookup below, so the callback can still set how this very command behaves.
  if (alLanzar) alLanzar(lineaComando);
  Comportamiento c;
  if (auto it = comportamientos.find(lineaComando); it != comportamientos.end()) c = it->second;
  // A failed start stays in `lanzados` but gets no entry in `procesos_`, so positions in the two
  // can differ.
  if (c.noArranca) return {false, 0, "No such file or directory"};
  procesos_.push_back({ahora + c.duracionMs, c.codigo, {}});
  return {true, static_cast<int64_t>(procesos_.size()), {}};
}

Lanzamiento ProcesosPrueba::LanzarArgumentos(const std::vector<std::string>& argumentos) {
  std::string unido;
  for (const auto& a : argumentos) unido += (unido.empty() ? "" : " ") + a;
  const Lanzamiento l = Lanzar(unido);
  lanzados.back().argumentos = argumentos;
  return l;
}

Lanzamiento ProcesosPrueba::LanzarConSalida(const std::vector<std::string>& argumentos) {
  const Lanzamiento l = LanzarArgumentos(argumentos);
  if (l.ok) {
    if (auto it = salidas.find(lanzados.back().comando); it != salidas.end()) procesos_.back().salida = it->second;
  }
  return l;
}

std::string ProcesosPrueba::Salida(int64_t id) {
  if (id < 1 || id > static_cast<int64_t>(procesos_.size())) return {};
  // Hands the output over once; a second call gives "".
  return std::exchange(procesos_[static_cast<size_t>(id - 1)].salida, std::string());
}

EstadoProceso ProcesosPrueba::Estado(int64_t id) {
  ++consultas;
  if (id < 1 || id > static_cast<int64_t>(procesos_.size())) return {false, -1};
  const Proceso& p = procesos_[static_cast<size_t>(id - 1)];
  // The end instant counts as ended: started at 1000 for 500 ms, it runs at 1499 and has ended at
  // 1500.
  if (tiempo_.Milisegundos() < p.finMs) return {true, -1};
  return {false, p.codigo};
}

std::vector<std::string> ProcesosPrueba::Comandos() const {
  std::vector<std::string> r;
  for (const auto& l : lanzados) r.push_back(l.comando);
  return r;
}

}  // namespace vw
