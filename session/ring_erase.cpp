#include "session/ring_erase.h"

#include "link/identification.h"
#include "link/memory.h"
#include "platform/runtime.h"
#include "punches/capture_safekeeping.h"
#include "session/punch_read.h"
#include "session/ring_reader.h"
#include "session/ring_recovery.h"

namespace vw {

namespace {

int64_t DesdeElComienzo(const AnilloVornLeido& a, int64_t direccion) {
  return DistanciaEnAnillo(a.p, a.p.transmision, direccion);
}

// The records from where the read ended up to `hasta`, read and saved with
// the rest (what was saved already is not written again); `nota` says when
// they were read, before the erase or after it. Nothing, or why they could
// not be.
std::optional<NotaSesion> GuardarAmpliacion(DialogoReloj& d, int64_t hasta, Nota nota) {
  LecturaAnillo a = AmpliarLecturaAnillo(d, hasta);
  if (!a.ok) return a.motivo;
  LecturaReloj l;
  l.leidas = std::move(a.leidas);
  l.cantidad = a.contados;
  const ResultadoCaptura c = AsegurarLectura(d, l, true);
  if (!c.historico || !c.seguro)
    return NotaReloj(d, Nota::FichadasSinGuardar, false, c.archivoFichadas, c.falloArchivo);
  if (c.enPerdidas) {
    d.resultado.enPerdidas = true;
    Avisar(d, NotaReloj(d, Nota::FichadasEnPerdidas, false, c.archivoFichadas, c.falloArchivo));
  }
  const auto nuevas = static_cast<int64_t>(a.contados - static_cast<int64_t>(d.m().FichadasEnReloj));
  Avisar(d, NotaReloj(d, nota, false, Trim(Str(nuevas))));
  AnotarLeidas(d, a.contados);
  d.leidasAseguradas = std::move(l.leidas);
  return std::nullopt;
}

}  // namespace

bool AnilloListoParaBorrar(DialogoReloj& d) {
  const AnilloVornLeido& a = d.anilloVorn;
  for (int vez = 0;; ++vez) {
    // Records the clock wrote after this look, which it answers once it
    // has the request, the erase takes unread.
    const int64_t mirada = d.e().entorno.tiempo.Milisegundos();
    const std::optional<PunterosAnilloVorn> q = PunterosActuales(d);
    if (!q) {
      Fallar(d, NotaReloj(d, Nota::PunterosNoReleidos, true));
      return false;
    }
    const int64_t leido = DesdeElComienzo(a, a.fin);
    const int64_t ahora = DesdeElComienzo(a, q->fin);
    // Only the clock's own erase moves the transmit pointer, and the end
    // pointer only grows: anything else is a ring the read does not know.
    if (q->inicio != a.p.inicio || q->transmision != a.p.transmision || ahora < leido) {
      Fallar(d, NotaReloj(d, Nota::PunterosCambiados));
      return false;
    }
    if (ahora == leido) {
      d.msFinLectura = mirada;
      return true;
    }
    if (vez == kAmpliacionesAntesDelBorrado) break;
    if (auto n = GuardarAmpliacion(d, q->fin, Nota::FichadasDuranteLectura)) {
      Fallar(d, *n);
      return false;
    }
  }
  Fallar(d, NotaReloj(d, Nota::AnilloSigueCreciendo));
  return false;
}

bool TrasBorrarAnillo(DialogoReloj& d) {
  const std::optional<PunterosAnilloVorn> q = PunterosActuales(d);
  const AnilloVornLeido& a = d.anilloVorn;
  const int64_t leido = DesdeElComienzo(a, a.fin);
  // Where the erase left the transmit pointer, from where the read began (a
  // full ring emptied leaves it in the same place). An end pointer come
  // round past where the read began while the erase took less than the
  // whole ring is no ring the read knows.
  const std::optional<AvanceAnillo> ahora =
      q && q->inicio == a.p.inicio ? std::optional(AvanceDesde(*q, a.p.transmision, leido)) : std::nullopt;
  if (!ahora || ahora->vuelta) {
    Avisar(d, NotaReloj(d, Nota::TrasBorradoSinPunteros));
    return false;
  }
  const int64_t tomado = ahora->transmision;
  bool sinGuardar = false;
  if (tomado > leido) {
    // Still in the memory: the erase only moved the transmit pointer.
    const int64_t desde = a.fin;
    if (auto n = GuardarAmpliacion(d, q->transmision, Nota::FichadasTrasBorrado)) {
      Avisar(d, *n);
      Fallar(d, NotaReloj(d, Nota::BorradoTomoSinGuardar, false, Trim(Str((tomado - leido) / 4)),
                          DireccionHex16(LugarEnAnillo(a.p, desde))));
      sinGuardar = true;
    }
  }
  // The punches whose records the transmit pointer has not passed are
  // still in the ring, in their place: the ones saved, not later ones.
  size_t borradas = 0;
  while (borradas < a.desplazamientos.size() && a.desplazamientos[borradas] < tomado) ++borradas;
  const std::vector<bool> enSuLugar(d.leidasAseguradas.size(), true);
  const size_t conserva = d.leidasAseguradas.size() - std::min(borradas, d.leidasAseguradas.size());
  const std::string motivo = "su anillo conserva " + std::to_string(conserva) + " de las fichadas le\xED" "das";
  // What the erase took and could not be read stays in the memory: the
  // record keeps where the read ended, for the next read to take it.
  if (!TrasBorrado(d.e().entorno, d.SinBorrar(), d.leidasAseguradas, enSuLugar, borradas, motivo,
                   sinGuardar ? PosicionLeida(d) : std::nullopt))
    Avisar(d, NotaReloj(d, Nota::SinBorrarNoGrabado, false, ArchivoSinBorrar(SerieDelReloj(d.s()))));
  return true;
}

}  // namespace vw
