// The clock's memory map: the blocks each family keeps and the areas the
// clock draws itself (time of day, punch ring pointers, the module's copy of
// identification and status), drawn again before every read.
#include <algorithm>

#include "tools/clocksim/clock.h"
#include "tools/clocksim/hex.h"
#include "tools/clocksim/memory24.h"

namespace vw::sim {
namespace {

constexpr uint32_t kBloqueKora = 0xA000;
constexpr uint32_t kBloqueVorn = 0x9000;
constexpr size_t kLargoBloque = 128;
constexpr uint32_t kDisplayEnBloque = 0x50;  // the display text, in the block
constexpr size_t kLargoDisplay = 20;
constexpr uint32_t kEstadoKora = 0xA080;  // 96 records of 4 bytes of recent events
constexpr uint32_t kEstadoVorn = 0x9080;
constexpr size_t kLargoEstado = 384;
constexpr uint32_t kInformacion = 0x0069;  // 150 bytes; byte 100 chooses the ring
constexpr uint32_t kHora = 0x8173;         // MMDDhhmmss, one digit a byte
constexpr uint32_t kHoraNw = 0x707B;       // MMDDhhmmss, packed decimal
constexpr uint32_t kAnilloNw = 0x1E00;     // ring control block
constexpr uint32_t kParametrosNw = 0x1E10;
constexpr uint32_t kMensajesNw = 0x1C00;   // eight display texts of 8 characters
constexpr uint32_t kEventosNw = 0x1A00;
constexpr uint32_t kAreaModulo = 0x1A00;   // the module's copy of "A" and "B"
constexpr size_t kLargoAreaModulo = 48;
constexpr uint32_t kSerieModulo = 0x1FE0;
constexpr uint32_t kConfiguracion24 = 0xFFF000;
constexpr uint32_t kFinAnillo4 = 0xFFF0;   // the last 4-byte record sits at 0xFFEC

bool Solapa(uint32_t a, size_t la, uint32_t b, size_t lb) { return a < b + lb && b < a + la; }

void FijarLe16(MemoriaDispersa& m, uint32_t d, uint32_t v) {
  m.FijarByte(d, static_cast<uint8_t>(v & 0xFF));
  m.FijarByte(d + 1, static_cast<uint8_t>((v >> 8) & 0xFF));
}

void FijarBe16(MemoriaDispersa& m, uint32_t d, uint32_t v) {
  m.FijarByte(d, static_cast<uint8_t>((v >> 8) & 0xFF));
  m.FijarByte(d + 1, static_cast<uint8_t>(v & 0xFF));
}

uint32_t LeerBe16(const MemoriaDispersa& m, uint32_t d) {
  return static_cast<uint32_t>(m.Byte(d)) * 256 + m.Byte(d + 1);
}

// The NW block check byte: 0x55 XOR its first 15 bytes.
void CorregirSuma(MemoriaDispersa& m, uint32_t bloque) {
  uint8_t suma = 0x55;
  for (uint32_t i = 0; i < 15; ++i) suma ^= m.Byte(bloque + i);
  m.FijarByte(bloque + 15, suma);
}

// A few recent events (power-on, time change) in the state block, the rest
// empty (code 0xFF).
void LlenarEstado(MemoriaDispersa& m, uint32_t inicio, const FechaHora& hora) {
  m.Llenar(inicio, kLargoEstado, 0xFF);
  const uint32_t w = static_cast<uint32_t>(hora.dia * 1440 + hora.hora * 60);
  m.Escribir(inicio, std::string{'\x4F', static_cast<char>(hora.mes), static_cast<char>(w & 0xFF),
                                 static_cast<char>(w >> 8)});
  m.Escribir(inicio + 4, std::string{'\x50', static_cast<char>(hora.mes), static_cast<char>((w + 5) & 0xFF),
                                     static_cast<char>((w + 5) >> 8)});
}

}  // namespace

void RelojSimulado::InicializarMemoria(bool anilloAlto) {
  const FechaHora hora = Hora();
  uint32_t punteroInicialNw = 0;
  switch (FamiliaDe(modelo_)) {
    case Familia::Kora:
      inicioAnillo_ = modelo_ == Modelo::Kora ? 0xA300 : 0xD000;
      finAnillo_ = kFinAnillo4;
      ParametrosPorDefecto();
      LlenarEstado(memoria_, kEstadoKora, hora);
      break;
    case Familia::Vorn:
      inicioAnillo_ = anilloAlto ? 0xD000 : 0xB000;
      finAnillo_ = kFinAnillo4;
      ParametrosPorDefecto();
      LlenarEstado(memoria_, kEstadoVorn, hora);
      break;
    case Familia::Nw: {
      inicioAnillo_ = 0x8000;
      finAnillo_ = 0x10000;
      punteroInicialNw = 0x8100;
      ParametrosPorDefecto();
      // The eight display texts, 8 characters each, as the clock leaves the factory.
      const std::string textos = std::string("        ") + "   OK   " + "ERROR 04" + " LLENO  " +
                                 "TARJETA " + " SUSPEN " + "HABILITA" + " ERROR  ";
      memoria_.Escribir(kMensajesNw, textos);
      // An empty ring at 0x8100, as the clock leaves a rehabilitation.
      memoria_.Escribir(kAnilloNw, std::string("\x00\x81\x00", 3));
      memoria_.FijarByte(kAnilloNw + 3, Bcd(hora.anio % 100));
      memoria_.FijarByte(kAnilloNw + 4, Bcd(hora.mes));
      memoria_.Escribir(kAnilloNw + 5, std::string("\x00\x81\x00\x00\x00", 5));
      memoria_.Llenar(kAnilloNw + 10, 5, 0xFF);
      CorregirSuma(memoria_, kAnilloNw);
      memoria_.Llenar(kEventosNw, 5, 0xFF);
      memoria_.Llenar(0x0000, 4, 0xFF);  // empty enabled-card list
      break;
    }
    case Familia::Direcciones24:
      ParametrosPorDefecto();
      memoria_.Llenar(kInformacion, 150, 0x00);
      LlenarDatos24(memoria_, modelo_);
      break;
    case Familia::Huella:
      break;
  }
  punteroTransmision_ = punteroInicialNw ? punteroInicialNw : inicioAnillo_;
  punteroFin_ = punteroTransmision_;
}

void RelojSimulado::ParametrosPorDefecto() {
  switch (FamiliaDe(modelo_)) {
    case Familia::Kora:
    case Familia::Vorn: {
      const bool kora = FamiliaDe(modelo_) == Familia::Kora;
      const uint32_t b = kora ? kBloqueKora : kBloqueVorn;
      memoria_.Llenar(b, kLargoBloque, 0x00);
      memoria_.FijarByte(b + 0x18, 6);     // door opener: 3 s (VORN, VRN8)
      memoria_.FijarByte(b + 0x20, 0x03);  // reader 1 use bits
      memoria_.FijarByte(b + 0x21, 0x03);  // reader 2 use bits
      memoria_.FijarByte(b + 0x26, 6);     // door opener: 3 s (other models)
      memoria_.FijarByte(b + 0x2A, static_cast<uint8_t>(formato_.partida ? formato_.digitos * 2
                                                                         : formato_.digitos));
      memoria_.FijarByte(b + 0x2D, 0x0F);  // F1 to F4 enabled
      memoria_.FijarByte(b + 0x2E, 200);   // good readings
      memoria_.FijarByte(b + 0x2F, 2);     // failed readings
      if (!kora) {
        memoria_.Llenar(kInformacion, 150, 0x00);
        memoria_.FijarByte(kInformacion + 100, inicioAnillo_ == 0xD000 ? 0x01 : 0x00);
      }
      break;
    }
    case Familia::Nw:
      memoria_.Llenar(kParametrosNw, 16, 0x00);
      memoria_.FijarByte(kParametrosNw + 2, 6);  // door opener, half seconds
      CorregirSuma(memoria_, kParametrosNw);
      break;
    case Familia::Direcciones24: {
      const size_t largo = modelo_ == Modelo::Px ? 64 : 1024;
      memoria_.Llenar(kConfiguracion24, largo, 0x00);
      memoria_.FijarByte(kConfiguracion24 + 0x27, 0x00);
      memoria_.FijarByte(kConfiguracion24 + 2, static_cast<uint8_t>(formato_.digitos));
      break;
    }
    case Familia::Huella:
      break;
  }
  anilloSucio_ = true;
}

void RelojSimulado::FijarTextoDisplay(std::string_view texto) {
  const Familia f = FamiliaDe(modelo_);
  if (f != Familia::Kora && f != Familia::Vorn) return;
  std::string display(texto.substr(0, kLargoDisplay));
  display.resize(kLargoDisplay, ' ');
  memoria_.Escribir((f == Familia::Kora ? kBloqueKora : kBloqueVorn) + kDisplayEnBloque, display);
}

uint32_t RelojSimulado::DireccionEnAnillo(size_t desplazamiento) const {
  const uint32_t tamanio = finAnillo_ - inicioAnillo_;
  return inicioAnillo_ +
         static_cast<uint32_t>((punteroTransmision_ - inicioAnillo_ + desplazamiento) % tamanio);
}

size_t RelojSimulado::DistanciaEnAnillo(uint32_t desde, uint32_t hasta) const {
  const uint32_t tamanio = finAnillo_ - inicioAnillo_;
  return (hasta + tamanio - desde) % tamanio;
}

void RelojSimulado::ActualizarMemoria() {
  DibujarHora();
  // While the PC is half-way through writing the NW ring block its pointers
  // must not be drawn over.
  if (anilloSucio_ && !bloqueNwPendiente_) DibujarAnillo();
}

void RelojSimulado::DibujarHora() {
  const FechaHora h = Hora();
  const int campos[5] = {h.mes, h.dia, h.hora, h.minuto, h.segundo};
  if (EsNw(modelo_)) {
    for (int i = 0; i < 5; ++i) memoria_.FijarByte(kHoraNw + static_cast<uint32_t>(i), Bcd(campos[i]));
  } else if (FamiliaDe(modelo_) != Familia::Direcciones24) {
    std::string digitos;
    for (int c : campos) digitos += DecimalFijo(static_cast<uint64_t>(c), 2);
    memoria_.Escribir(kHora, digitos);  // ASCII digits: the low four bits are the digit
  }
}

AnilloEscrito RelojSimulado::AnilloDe(const std::vector<Fichada>& fichadas) const {
  const FechaHora h = Hora();
  PedidoAnillo pedido{&fichadas, formato_, finAnillo_ - inicioAnillo_, h.mes, h.anio % 100};
  pedido.sinHueco = anilloEntero_ && FamiliaDe(modelo_) == Familia::Vorn && DireccionEnAnillo(0) == inicioAnillo_;
  switch (FamiliaDe(modelo_)) {
    case Familia::Kora:
      return EscribirAnilloCorto(pedido);
    case Familia::Vorn:
      return EscribirAnilloLargo(pedido);
    case Familia::Nw:
      return EscribirAnilloNw(pedido);
    case Familia::Direcciones24:
    case Familia::Huella:
      break;
  }
  return {};
}

void RelojSimulado::DibujarAnillo() {
  anilloSucio_ = false;
  if (!TieneAnillo()) return;
  anillo_ = AnilloDe(fichadas_);
  for (size_t i = 0; i < anillo_.datos.size(); ++i)
    memoria_.FijarByte(DireccionEnAnillo(i), static_cast<uint8_t>(anillo_.datos[i]));
  punteroFin_ = DireccionEnAnillo(anillo_.datos.size());
  // Records that end exactly at the top leave the end pointer there rather
  // than at the ring's start.
  if (!anillo_.datos.empty() && punteroFin_ == inicioAnillo_ && finAnillo_ == kFinAnillo4)
    punteroFin_ = kFinAnillo4;

  const size_t registros = std::min(RegistrosTotales(), kMaximoRegistros);
  if (EsNw(modelo_)) {
    FijarBe16(memoria_, kAnilloNw + 1, punteroFin_);
    // Year and month of the punches before the first date record; an empty
    // ring keeps what was written there (the rehabilitation writes zeros).
    if (anillo_.fichadasEscritas > 0) {
      memoria_.FijarByte(kAnilloNw + 3, Bcd(anillo_.anio));
      memoria_.FijarByte(kAnilloNw + 4, Bcd(anillo_.mes));
    }
    FijarBe16(memoria_, kAnilloNw + 6, punteroTransmision_);
    CorregirSuma(memoria_, kAnilloNw);
  } else {
    const uint32_t b = FamiliaDe(modelo_) == Familia::Kora ? kBloqueKora : kBloqueVorn;
    memoria_.FijarByte(b + 3, Bcd(anillo_.mes));
    FijarLe16(memoria_, b + 8, static_cast<uint32_t>(registros));
    FijarLe16(memoria_, b + 12, punteroFin_);
    FijarLe16(memoria_, b + 14, punteroTransmision_);
    if (FamiliaDe(modelo_) == Familia::Vorn) FijarLe16(memoria_, b + 16, static_cast<uint32_t>(anillo_.contador));
  }
}

void RelojSimulado::DibujarAreaModulo(std::string& bytes, uint32_t direccion) {
  std::string area;
  area += '\x02';
  area += Identificacion();
  area += '\x02';
  area += Estado();  // the module shows the count: that count is now announced
  area += '\x03';
  area.resize(kLargoAreaModulo, '\xFF');
  for (size_t i = 0; i < bytes.size(); ++i) {
    const uint32_t d = direccion + static_cast<uint32_t>(i);
    if (d >= kAreaModulo && d < kAreaModulo + kLargoAreaModulo) bytes[i] = area[d - kAreaModulo];
    if (d >= kSerieModulo && d < kSerieModulo + 5) bytes[i] = serieEnModulo_[d - kSerieModulo];
  }
}

std::string RelojSimulado::LeerMemoria(uint32_t direccion, size_t largo) {
  ConfirmarBloqueNw();
  ActualizarMemoria();
  std::string bytes = memoria_.Leer(direccion, largo);
  if (EsNw(modelo_) && Solapa(direccion, largo, kAnilloNw + 1, 2)) finLeidoNw_ = punteroFin_;
  if (detrasDeModulo_ && (Solapa(direccion, largo, kAreaModulo, kLargoAreaModulo) ||
                          Solapa(direccion, largo, kSerieModulo, 5)))
    DibujarAreaModulo(bytes, direccion);
  return bytes;
}

void RelojSimulado::EscribirMemoria(uint32_t direccion, std::string_view bytes) {
  memoria_.Escribir(direccion, bytes);
  NotarEscritura(direccion, bytes.size());
  ConfirmarBloqueNw();
}

void RelojSimulado::EscribirRondaAnterior() {
  const Familia f = FamiliaDe(modelo_);
  if (f != Familia::Kora && f != Familia::Vorn) return;
  // More punches than any ring holds, the last of them a year before: the
  // first ones that fit fill it.
  PedidoFichadas viejas;
  viejas.cantidad = kMaximoFichadasGeneradas;
  viejas.semilla = 4099;
  const std::vector<Fichada> fichadas = GenerarFichadas(modelo_, formato_, viejas, SumarDias(Hora(), -365));
  const FechaHora h = Hora();
  PedidoAnillo pedido{&fichadas, formato_, finAnillo_ - inicioAnillo_, h.mes, h.anio % 100};
  pedido.sinHueco = true;
  const AnilloEscrito ronda = f == Familia::Kora ? EscribirAnilloCorto(pedido) : EscribirAnilloLargo(pedido);
  memoria_.Escribir(inicioAnillo_, ronda.datos);
  anilloSucio_ = true;
}

bool RelojSimulado::BorrarMemoriaDeFichadas() {
  const Familia f = FamiliaDe(modelo_);
  if (f != Familia::Kora && f != Familia::Vorn) return false;
  memoria_.Llenar(inicioAnillo_, finAnillo_ - inicioAnillo_, 0x00);
  datos_.fichadasPerdidas += fichadas_.size();
  fichadas_.clear();
  anunciadas_.reset();
  punteroTransmision_ = inicioAnillo_;
  anilloSucio_ = true;
  return true;
}

bool RelojSimulado::ReubicarAnillo(uint32_t inicio, std::optional<uint32_t> puntero) {
  if (FamiliaDe(modelo_) != Familia::Vorn || (inicio != 0xB000 && inicio != 0xD000)) return false;
  const uint32_t p = puntero.value_or(inicio);
  if (p < inicio || p >= finAnillo_ || (p - inicio) % 4 != 0) return false;
  inicioAnillo_ = inicio;
  memoria_.FijarByte(kInformacion + 100, inicio == 0xD000 ? 0x01 : 0x00);
  punteroTransmision_ = p;
  anilloSucio_ = true;
  return true;
}

void RelojSimulado::NotarEscritura(uint32_t direccion, size_t largo) {
  if (EsNw(modelo_)) {
    if (Solapa(direccion, largo, kAnilloNw, 16)) bloqueNwPendiente_ = true;
    for (uint32_t i = 0; i < 8; ++i)
      if (Solapa(direccion, largo, kMensajesNw + i * 8, 8)) mensajesNwEscritos_ |= static_cast<uint8_t>(1u << i);
    if (mensajesNwEscritos_ == 0xFF && fallas_.errorMemoria && fallas_.tipoErrorNw == "02") {
      fallas_.errorMemoria = false;
      mensajesNwEscritos_ = 0;
    }
    return;
  }
  // The ring and its pointers are the clock's own: a write there is drawn
  // over at the next read.
  if (TieneAnillo()) anilloSucio_ = true;
}

// The PC has written the NW ring control block. With the end pointer as the
// PC read it (or as it is), moving the transmit pointer forward within the
// punches held erases the punches before it: that is the session's erase.
// Any other end pointer is the PC resetting the ring (the rehabilitation
// after a pointer fault writes an empty ring at 0x8100): the punches are lost.
void RelojSimulado::ConfirmarBloqueNw() {
  if (!bloqueNwPendiente_) return;
  bloqueNwPendiente_ = false;
  const uint32_t fin = LeerBe16(memoria_, kAnilloNw + 1);
  const uint32_t transmision = LeerBe16(memoria_, kAnilloNw + 6);
  auto enAnillo = [&](uint32_t p) { return p >= inicioAnillo_ && p < finAnillo_; };
  const size_t ocupado = DistanciaEnAnillo(punteroTransmision_, punteroFin_);
  const bool coherente = (fin == punteroFin_ || fin == finLeidoNw_) && enAnillo(transmision) &&
                         DistanciaEnAnillo(punteroTransmision_, fin) <= ocupado &&
                         DistanciaEnAnillo(punteroTransmision_, transmision) <=
                             DistanciaEnAnillo(punteroTransmision_, fin);
  // Pointers rewritten to an empty ring cure a pointer fault.
  if (fin == transmision && fallas_.tipoErrorNw == "01") fallas_.errorMemoria = false;
  if (coherente) {
    if (transmision != punteroTransmision_) {
      const size_t consumidos = DistanciaEnAnillo(punteroTransmision_, transmision);
      size_t n = 0;
      while (n < anillo_.finGrupo.size() && anillo_.finGrupo[n] <= consumidos) ++n;
      QuitarFichadas(n);
      punteroTransmision_ = transmision;
    }
  } else {
    datos_.fichadasPerdidas += fichadas_.size();
    fichadas_.clear();
    anunciadas_.reset();
    if (enAnillo(transmision)) punteroTransmision_ = transmision;
  }
  anilloSucio_ = true;
}

std::vector<std::string> RelojSimulado::TarjetasNwEnMemoria() const {
  std::vector<std::string> tarjetas;
  for (uint32_t d = 0; d < 4000; d += 4) {
    const uint32_t v = (static_cast<uint32_t>(memoria_.Byte(d)) << 24) | (memoria_.Byte(d + 1) << 16) |
                       (memoria_.Byte(d + 2) << 8) | memoria_.Byte(d + 3);
    if (v == 0xFFFFFFFFu) break;
    tarjetas.push_back(std::to_string(v));
  }
  return tarjetas;
}

}  // namespace vw::sim
