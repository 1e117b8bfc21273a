#include "session/late_reply_checks.h"

#include <algorithm>

#include "config/clock_identification.h"
#include "link/clock_codec.h"
#include "link/exchange.h"
#include "link/identification.h"
#include "link/memory.h"
#include "platform/runtime.h"
#include "punches/record_decoders.h"
#include "session/session_texts.h"

namespace vw {

namespace {

constexpr int64_t kBloqueAnilloNw = 0x1E00;
// The VORN ring's end and transmit pointers and the transmit pointer's
// minute count, at bytes 12 to 17 of the parameter block.
constexpr int64_t kPunterosVorn = 0x900C;
constexpr size_t kDigitosPunterosVorn = 12;
constexpr size_t kPrimerDigitoPunterosVorn = 24;

std::optional<NotaSesion> Abandono(DialogoReloj& d) { return NotaReloj(d, Nota::AbandonadoEnLectura); }

// One block read again; nothing when it came.
std::optional<NotaSesion> Releer(DialogoReloj& d, int64_t direccion, std::string& hex) {
  if (LeerBloqueDialogo(d, direccion, hex)) return std::nullopt;
  if (Abortado(d)) return Abandono(d);
  return NotaReloj(d, Nota::BloqueNoReleido, true, DireccionHex16(direccion));
}

// Each stretch read again, 16 bytes a read from its first address.
std::optional<NotaSesion> ReleerTomada(DialogoReloj& d, const std::vector<MemoriaTomada>& tomada) {
  for (const MemoriaTomada& t : tomada) {
    for (size_t i = 0; i < t.bytes.size(); i += 16) {
      const int64_t a = t.desde + static_cast<int64_t>(i);
      std::string hex;
      if (auto n = Releer(d, a, hex)) return n;
      const size_t largo = std::min<size_t>(16, t.bytes.size() - i);
      if (BytesDeHex(hex).substr(0, largo) != t.bytes.substr(i, largo))
        return NotaReloj(d, Nota::BloqueReleidoDistinto, false, DireccionHex16(a));
    }
  }
  return std::nullopt;
}

// Before anything is read again, what may still come to the read's
// requests is dropped: an answer to a request sent twice is no fault of
// the read, and would be taken for the first read again.
std::optional<NotaSesion> ReleerSinPendientes(DialogoReloj& d, const std::vector<MemoriaTomada>& tomada) {
  std::string llegado;
  if (auto n = DescartarPendientes(d, llegado)) return n;
  return ReleerTomada(d, tomada);
}

// The line's end of an exchange that waited on it: nothing, or why the
// read ends (the operator's abort, unless `hastaElFin`; the line gone).
std::optional<NotaSesion> TrasEspera(DialogoReloj& d, const ResultadoEnlace& r, bool hastaElFin = false) {
  if (r.Cancelado() || (!hastaElFin && Abortado(d))) return Abandono(d);
  if (!Anotar(d, r)) return NotaReloj(d, Nota::LecturaCortada, true, d.t()[texto_sesion::SeCortoLaTransmision]);
  return std::nullopt;
}

int64_t BytesPorLeer(const PunterosAnilloVorn& p) {
  int64_t n = 0;
  for (const TramoAnillo& t : TramosAnillo(p)) n += t.hasta - t.desde + 4;
  return n;
}

}  // namespace

const MemoriaTomada* BloqueRepetido(const std::vector<MemoriaTomada>& bloques) {
  for (size_t i = 1; i < bloques.size(); ++i)
    if (bloques[i].bytes == bloques[i - 1].bytes) return &bloques[i];
  return nullptr;
}

std::optional<NotaSesion> DescartarPendientes(DialogoReloj& d, std::string& llegado) {
  return TrasEspera(d, DescartarRespuestasTardias(d.e(), d.indice, kEsperaRespuestaMs, llegado, CancelacionDialogo(d)));
}

std::optional<NotaSesion> VigilarSobrante(DialogoReloj& d, int64_t ms, std::string& llegado, bool hastaElFin) {
  static const Cancelacion ninguna;
  return TrasEspera(d, VigilarLinea(d.e(), d.indice, ms, llegado, hastaElFin ? ninguna : CancelacionDialogo(d)),
                    hastaElFin);
}

std::optional<NotaSesion> ComprobarAnilloNw(DialogoReloj& d, const std::vector<MemoriaTomada>& bloques) {
  if (const MemoriaTomada* b = BloqueRepetido(bloques))
    return NotaReloj(d, Nota::BloqueRepetido, false, DireccionHex16(b->desde));
  if (bloques.empty()) return std::nullopt;
  // The first block is compared as far as the ring's first stretch goes:
  // past it the clock may be writing a punch made meanwhile.
  const auto segmentos = SegmentosAnilloNw(d.anilloNw.transmision, d.anilloNw.fin);
  MemoriaTomada primero = bloques.front();
  primero.bytes.resize(std::min<size_t>(primero.bytes.size(), static_cast<size_t>(segmentos.front().bytes)));
  if (auto n = ReleerSinPendientes(d, {primero})) return n;
  std::string hex;
  if (auto n = Releer(d, kBloqueAnilloNw, hex)) return n;
  const BloqueAnillo ahora = LeerBloqueAnilloNw(hex);
  const AnilloNwAbierto& antes = d.anilloNw;
  const bool cuadra = ahora.valido && ahora.transmision == antes.transmision &&
                      BytesSegmentos(SegmentosAnilloNw(antes.transmision, ahora.fin)) >=
                          BytesSegmentos(SegmentosAnilloNw(antes.transmision, antes.fin));
  if (!cuadra) return NotaReloj(d, Nota::PunterosCambiados);
  return std::nullopt;
}

std::optional<NotaSesion> ComprobarAnilloVorn(DialogoReloj& d, const PunterosAnilloVorn& p,
                                              const std::vector<MemoriaTomada>& tramos) {
  std::vector<MemoriaTomada> primeros;
  for (const MemoriaTomada& t : tramos) primeros.push_back({t.desde, t.bytes.substr(0, 16)});
  if (auto n = ReleerSinPendientes(d, primeros)) return n;
  std::string hex;
  if (auto n = Releer(d, kPunterosVorn, hex)) return n;
  std::string parametros = d.s().ParametrosEquipo;
  if (parametros.size() < kPrimerDigitoPunterosVorn + kDigitosPunterosVorn)
    parametros.resize(kPrimerDigitoPunterosVorn + kDigitosPunterosVorn, ' ');
  parametros.replace(kPrimerDigitoPunterosVorn, kDigitosPunterosVorn, hex.substr(0, kDigitosPunterosVorn));
  const PunterosAnilloVorn ahora = LeerPunterosAnillo(parametros, d.s().InicioAnilloFichadas);
  const bool cuadra = ahora.valido && ahora.transmision == p.transmision && ahora.contador == p.contador &&
                      BytesPorLeer(ahora) >= BytesPorLeer(p);
  if (!cuadra) return NotaReloj(d, Nota::PunterosCambiados);
  return std::nullopt;
}

std::optional<NotaSesion> ComprobarImagenModulo(DialogoReloj& d, const std::vector<MemoriaTomada>& usada) {
  return ReleerSinPendientes(d, usada);
}

namespace {

// The status asked again gives the count the read was made for, or, with
// `masPermitidas`, no fewer.
std::optional<NotaSesion> CompararCuenta(DialogoReloj& d, bool masPermitidas) {
  std::string respuesta;
  if (!PedirDialogo(d, "B", kLargoIdentificacion, respuesta)) {
    if (Abortado(d)) return Abandono(d);
    return NotaReloj(d, Nota::EstadoNoReleido, true);
  }
  const RespuestaEstado estado = LeerEstado(respuesta);
  if (!estado.cuentaLeida) return NotaReloj(d, Nota::EstadoNoReleido);
  const auto anunciadas = static_cast<int64_t>(d.m().FichadasEnReloj);
  const int64_t ahora = estado.fichadas;
  if (ahora == anunciadas || (masPermitidas && ahora > anunciadas)) return std::nullopt;
  return NotaReloj(d, Nota::CuentaCambiada, false, Trim(Str(anunciadas)), Trim(Str(ahora)));
}

}  // namespace

std::optional<NotaSesion> ComprobarCuenta(DialogoReloj& d) { return CompararCuenta(d, false); }

std::optional<NotaSesion> ComprobarEventos(DialogoReloj& d) {
  std::string llegado;
  if (auto n = DescartarPendientes(d, llegado)) return n;
  return CompararCuenta(d, true);
}

}  // namespace vw
