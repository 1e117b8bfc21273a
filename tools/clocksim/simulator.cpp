#include "tools/clocksim/simulator.h"

#include <set>

#include "tools/clocksim/hex.h"

namespace vw::sim {

SimuladorRelojes::SimuladorRelojes()
    : tiempoPropio_(std::make_unique<TiempoReal>()), tiempo_(*tiempoPropio_) {}

SimuladorRelojes::SimuladorRelojes(FuenteTiempo& tiempo) : tiempo_(tiempo) {}

SimuladorRelojes::~SimuladorRelojes() { Detener(); }

LineaAbierta SimuladorRelojes::AgregarLinea(const ConfiguracionLinea& c) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::set<std::string> usadas;
  for (const auto& l : lineas_)
    for (const auto& r : l->Relojes()) usadas.insert(r->Serie());
  int modulos = 0;
  for (const auto& r : c.relojes) {
    if (r.serie.size() > 5 || !SoloDigitos(r.serie))
      return {false, -1, "serie de reloj invalida: \"" + r.serie + "\" (hasta cinco digitos)"};
    const std::string serie = DecimalFijo(std::stoull(r.serie), 5);
    if (serie == kDireccionModulo)
      return {false, -1, "la serie 99999 es la direccion de los modulos Ethernet"};
    if (!usadas.insert(serie).second) return {false, -1, "serie de reloj repetida: " + serie};
    if (r.detrasDeModulo) ++modulos;
    if (!r.identificacion.empty() && r.identificacion.size() != 2)
      return {false, -1, "la identificacion lleva dos caracteres: \"" + r.identificacion + "\""};
  }
  if (modulos > 1) return {false, -1, "dos relojes detras de modulos en una linea contestarian ambos a 99999"};

  std::string error;
  std::unique_ptr<Extremo> extremo;
  switch (c.transporte) {
    case Transporte::Memoria:
      extremo = std::make_unique<ExtremoMemoria>();
      break;
    case Transporte::Tcp:
      extremo = AbrirTcp(c.puerto, error);
      break;
    case Transporte::Udp:
      extremo = AbrirUdp(c.puerto, error);
      break;
    case Transporte::Pty:
      extremo = AbrirPty(error);
      break;
  }
  if (!extremo) return {false, -1, error};
  ConfiguracionLinea copia = c;
  for (auto& r : copia.relojes) r.serie = DecimalFijo(std::stoull(r.serie), 5);
  lineas_.push_back(std::make_unique<LineaSimulada>(copia, std::move(extremo), tiempo_, &bitacora_));
  return {true, static_cast<int>(lineas_.size()) - 1, {}};
}

int SimuladorRelojes::Puerto(int linea) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (linea < 0 || static_cast<size_t>(linea) >= lineas_.size()) return 0;
  return lineas_[static_cast<size_t>(linea)]->ExtremoLinea().Puerto();
}

std::string SimuladorRelojes::RutaPty(int linea) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (linea < 0 || static_cast<size_t>(linea) >= lineas_.size()) return {};
  return lineas_[static_cast<size_t>(linea)]->ExtremoLinea().Ruta();
}

bool SimuladorRelojes::Iniciar() {
  if (seguir_.exchange(true)) return true;
  hilo_ = std::thread([this] {
    while (seguir_) {
      ProcesarLineas();
      tiempo_.Dormir(1);
    }
  });
  return true;
}

void SimuladorRelojes::Detener() {
  seguir_ = false;
  if (hilo_.joinable()) hilo_.join();
}

void SimuladorRelojes::Procesar() { ProcesarLineas(); }

void SimuladorRelojes::ProcesarLineas() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& l : lineas_) l->Procesar();
}

void SimuladorRelojes::EntregarDesdePc(int linea, std::string_view bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (linea < 0 || static_cast<size_t>(linea) >= lineas_.size()) return;
  if (auto* m = lineas_[static_cast<size_t>(linea)]->Memoria()) m->EntregarDesdePc(bytes);
}

std::string SimuladorRelojes::TomarHaciaPc(int linea) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (linea < 0 || static_cast<size_t>(linea) >= lineas_.size()) return {};
  auto* m = lineas_[static_cast<size_t>(linea)]->Memoria();
  return m ? m->TomarHaciaPc() : std::string();
}

void SimuladorRelojes::CerrarDesdePc(int linea) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (linea < 0 || static_cast<size_t>(linea) >= lineas_.size()) return;
  if (auto* m = lineas_[static_cast<size_t>(linea)]->Memoria()) m->Colgar();
}

void SimuladorRelojes::CortarConexion(int linea) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (linea < 0 || static_cast<size_t>(linea) >= lineas_.size()) return;
  lineas_[static_cast<size_t>(linea)]->CortarConexion();
}

int SimuladorRelojes::LlamadasModem(int linea) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (linea < 0 || static_cast<size_t>(linea) >= lineas_.size()) return 0;
  const auto* m = lineas_[static_cast<size_t>(linea)]->Modem();
  return m ? m->Llamadas() : 0;
}

RelojSimulado* SimuladorRelojes::Buscar(std::string_view serie) {
  const std::string s = serie.size() < 5 ? std::string(5 - serie.size(), '0') + std::string(serie)
                                         : std::string(serie);
  for (auto& l : lineas_)
    if (auto* r = l->Reloj(s)) return r;
  return nullptr;
}

std::optional<DatosReloj> SimuladorRelojes::Datos(std::string_view serie) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto* r = Buscar(serie);
  if (!r) return std::nullopt;
  return r->Datos();
}

std::optional<std::string> SimuladorRelojes::Memoria(std::string_view serie, uint32_t direccion, size_t largo) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto* r = Buscar(serie);
  if (!r) return std::nullopt;
  return r->LeerMemoria(direccion, largo);
}

bool SimuladorRelojes::EscribirMemoria(std::string_view serie, uint32_t direccion, std::string_view bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto* r = Buscar(serie);
  if (!r) return false;
  r->EscribirMemoria(direccion, bytes);
  return true;
}

bool SimuladorRelojes::AgregarFichada(std::string_view serie, const Fichada& f) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto* r = Buscar(serie);
  return r && r->AgregarFichada(f);
}

bool SimuladorRelojes::CambiarFallas(std::string_view serie, const std::function<void(FallasReloj&)>& cambio) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto* r = Buscar(serie);
  if (!r) return false;
  cambio(r->Fallas());
  return true;
}

bool SimuladorRelojes::ConReloj(std::string_view serie, const std::function<void(RelojSimulado&)>& accion) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto* r = Buscar(serie);
  if (!r) return false;
  accion(*r);
  return true;
}

void SimuladorRelojes::FijarBitacora(Bitacora bitacora) {
  std::lock_guard<std::mutex> lock(mutex_);
  bitacora_ = std::move(bitacora);
}

}  // namespace vw::sim
