#include "session/ring_recovery.h"

#include <algorithm>

#include "link/identification.h"
#include "link/memory.h"
#include "platform/runtime.h"
#include "punches/capture_safekeeping.h"
#include "session/module_recovery.h"
#include "session/punch_read.h"
#include "session/ring_reader.h"

namespace vw {

namespace {

constexpr int64_t kRegistro = 4;

// The address of the record before `direccion` (an end pointer) in the ring.
int64_t RegistroAnterior(const PunterosAnilloVorn& p, int64_t direccion) {
  const int64_t tamanio = TamanioAnillo(p);
  return p.inicio + (DistanciaEnAnillo(p, p.inicio, LugarEnAnillo(p, direccion)) + tamanio - kRegistro) % tamanio;
}

// The record's punches are no longer in the clock: the transmit pointer has
// passed every one.
void OlvidarQuedadas(DialogoReloj& d, FichadasSinBorrar registro) {
  if (registro.registros != 0 || registro.quedadas.empty()) return;
  registro.quedadas.clear();
  if (!GuardarSinBorrar(d.e().entorno, d.SinBorrar(), registro))
    Avisar(d, NotaReloj(d, Nota::SinBorrarNoGrabado, false, ArchivoSinBorrar(registro.serie)));
}

// Records of the stretch that should be punches and cannot be read as
// one (an impossible date, a code or a record that makes no sense).
size_t Ilegibles(const TomadasSinLeer& t) {
  return static_cast<size_t>(
      std::count_if(t.fichadas.begin(), t.fichadas.end(), [](const FichadaLeida& f) { return f.captura.empty(); }));
}

}  // namespace

std::optional<AnilloSinBorrar> PosicionLeida(const DialogoReloj& d) {
  if (d.imagenModulo) return PosicionDeImagen(d);
  const AnilloVornLeido& a = d.anilloVorn;
  if (!a.leido || a.datos.size() < kRegistro) return std::nullopt;
  return AnilloSinBorrar{a.p.inicio,       a.p.transmision,  a.fin,
                         a.final.mes,      a.final.contador, a.final.codigo,
                         a.final.sufijo,   a.datos.substr(a.datos.size() - kRegistro)};
}

std::optional<AnilloSinBorrar> AnilloParaElRegistro(const DialogoReloj& d) {
  if (d.tomadasSinLeer.lectura) return d.tomadasSinLeer.lectura;
  return PosicionLeida(d);
}

bool RecuperarTrasPuntero(DialogoReloj& d, const AnilloActual& anillo) {
  const PunterosAnilloVorn& p = anillo.p;
  const std::optional<FichadasSinBorrar> registro = SinBorrarDe(d.e().entorno, d.SinBorrar());
  if (!registro || !registro->anillo) return true;
  const AnilloSinBorrar& a = *registro->anillo;
  if (a.inicio != p.inicio) {
    Avisar(d, NotaReloj(d, Nota::TrasPunteroSinSaber));
    return true;
  }
  const int64_t leido = DistanciaEnAnillo(p, a.desde, a.hasta);
  const AvanceAnillo ahora = AvanceDesde(p, a.desde, leido);
  // A transmit pointer that has not passed where the read ended: the erase
  // took only what was read, and the record's own rules tell what the
  // clock still holds.
  if (ahora.transmision <= leido) return true;
  const int64_t tomados = ahora.transmision - leido;
  const std::string direccion = DireccionHex16(LugarEnAnillo(p, a.hasta));
  // The records written since the erase come round over the ring's oldest
  // memory: what lies behind the transmit pointer is overwritten from the
  // read's start on. The last record read, kept with the record, shows
  // whether the memory still holds what came after it.
  const int64_t anterior = RegistroAnterior(p, a.hasta);
  const bool enMemoria = a.ultimo.size() == kRegistro && ahora.fin + kRegistro <= leido + TamanioAnillo(p);
  LecturaVerificada m;
  if (enMemoria) {
    m = anillo.leer(anterior, p.transmision);
    if (!m.ok) {
      FallarDescarga(d, LecturaReloj{}, m.motivo);
      return false;
    }
  }
  if (!enMemoria || m.datos.substr(0, kRegistro) != a.ultimo) {
    Avisar(d, NotaReloj(d, Nota::RegistrosIrrecuperables, false, Trim(Str(tomados / kRegistro)), direccion));
    SinFichadasEnReloj(d.e().entorno, d.SinBorrar());
    return true;
  }
  TomadasSinLeer t;
  if (auto n = anillo.decodificar(a, std::string_view(m.datos).substr(kRegistro), t)) {
    FallarDescarga(d, LecturaReloj{}, *n);
    return false;
  }
  // What the clock wrote after the read's last record, decoded from where
  // that record left the month and time, reads as punches; a stretch that
  // is mostly unreadable is memory the ring never wrote there (a ring laid
  // out again, a damaged memory): nothing of it is written, and the record
  // stays for the read's own rules.
  const size_t ilegibles = Ilegibles(t);
  if (ilegibles > t.fichadas.size() - ilegibles) {
    Avisar(d, NotaReloj(d, Nota::TrasPunteroIlegible, false, std::to_string(ilegibles), direccion));
    return true;
  }
  t.lectura = a;
  t.desde = direccion;
  d.tomadasSinLeer = std::move(t);
  OlvidarQuedadas(d, *registro);
  return true;
}

bool RecuperarTrasPuntero(DialogoReloj& d) {
  const PunterosAnilloVorn p = LeerPunterosAnillo(d.s().ParametrosEquipo, d.s().InicioAnilloFichadas);
  if (!p.valido || d.s().SerieReloj.empty()) return true;  // the read itself says why it cannot be made
  AnilloActual anillo;
  anillo.p = p;
  anillo.leer = [&d, &p](int64_t desde, int64_t hasta) { return LeerDeAnillo(d, p, desde, hasta); };
  anillo.decodificar = [&d](const AnilloSinBorrar& a, std::string_view datos, TomadasSinLeer& t) {
    const DecodificacionAnillo dec = DecodificarAnilloEnDialogo(d, datos, EstadoAnilloVorn{a.mes, a.contador, a.codigo, a.sufijo});
    for (const LineaAnillo& l : dec.fichadas) t.fichadas.push_back(FichadaDeAnillo(l));
    t.contadas = dec.contados;
    return std::optional<NotaSesion>();
  };
  return RecuperarTrasPuntero(d, anillo);
}

}  // namespace vw
