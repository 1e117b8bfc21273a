#include "session/module_erase.h"

#include <utility>

#include "core/logs.h"
#include "link/identification.h"
#include "link/memory.h"
#include "platform/runtime.h"
#include "punches/capture_safekeeping.h"
#include "session/late_reply_checks.h"
#include "session/module_recovery.h"
#include "session/punch_read.h"
#include "session/ring_recovery.h"

namespace vw {

namespace {

// The image read again from the memory as far as the start pointer the
// erase left: the records it took beyond the image's end, decoded after the
// entries the image gave, which must come out as they were (records that
// are no punch, a date or a code, may be all it took). Nothing, or why they
// could not be read; `memoria` gets the module's memory as it is now.
std::optional<NotaSesion> ReleerTomadas(DialogoReloj& d, const BorradoDeImagen& b, ResultadoDecodificacion& dec,
                                        std::string& memoria) {
  const AnilloModulo anillo = AnilloDeImagen(d);
  std::vector<BloqueImagen> bloques;
  std::vector<MemoriaTomada> tomadas;
  for (const uint32_t a : BloquesDelTramo(anillo, b.desde, b.hasta)) {
    std::string hex;
    if (!LeerBloqueDialogo(d, a, hex)) return NotaReloj(d, Nota::BloqueModuloIlegible, true, DireccionHex16(a));
    bloques.push_back({a, BytesDeHex(hex)});
    tomadas.push_back({a, bloques.back().bytes});
  }
  if (IrregularEnDialogo(d))
    if (auto n = ComprobarImagenModulo(d, tomadas)) return n;
  const std::string tramo = DireccionHex16(b.desde) + "-" + DireccionHex16(b.hasta);
  if (d.memoriaModulo.size() != 2 * kBytesPorImagen) return NotaReloj(d, Nota::BloqueModuloIlegible, false, tramo);
  ImagenesModulo im = ImagenesDeMemoria(d.memoriaModulo);
  if (!AmpliarImagen(im.primera, im.segunda, anillo, bloques, b.hasta))
    return NotaReloj(d, Nota::BloqueModuloIlegible, false, tramo);
  dec = DecodificarMemoria(im.primera, im.segunda, anillo, d.s().DireccionModulo, d.e().entorno.tiempo.Ahora());
  for (const std::string& p : dec.problemas) GrabarError(d.e().entorno, "DecodificarMemoria", 0, p);
  const std::vector<FichadaLeida> leidas = LeidasDeImagen(dec);
  const size_t previas = d.tomadasSinLeer.fichadas.size();
  bool iguales = dec.ImagenSana() && previas + leidas.size() >= d.leidasAseguradas.size();
  for (size_t i = previas; iguales && i < d.leidasAseguradas.size(); ++i)
    iguales = leidas[i - previas].identidad == d.leidasAseguradas[i].identidad;
  if (!iguales) return NotaReloj(d, Nota::BloqueModuloIlegible, false, tramo);
  memoria.clear();
  for (const ImagenMemoria* m : {&im.primera, &im.segunda})
    for (const int16_t byte : m->bytes) memoria += static_cast<char>(byte);
  return std::nullopt;
}

// The records the erase took unread, read and saved with the rest (what
// was saved already is not written again). Nothing, or why they could not
// be.
std::optional<NotaSesion> GuardarTomadas(DialogoReloj& d, const BorradoDeImagen& b) {
  ResultadoDecodificacion dec;
  std::string memoria;
  if (auto n = ReleerTomadas(d, b, dec, memoria)) return n;
  const size_t previas = d.tomadasSinLeer.fichadas.size();
  if (previas + dec.orden.size() == d.leidasAseguradas.size()) return std::nullopt;
  LecturaReloj l;
  l.leidas = d.tomadasSinLeer.fichadas;
  for (FichadaLeida& f : LeidasDeImagen(dec)) l.leidas.push_back(std::move(f));
  l.cantidad = dec.fichadas;
  // The record keeps where this read ends once it is saved: the image as
  // the memory holds it now.
  std::optional<ResultadoDecodificacion> antes = std::exchange(d.imagenModulo, dec);
  std::string memoriaAntes = std::exchange(d.memoriaModulo, memoria);
  const ResultadoCaptura c = AsegurarLectura(d, l, true);
  if (!c.historico || !c.seguro) {
    d.imagenModulo = std::move(antes);
    d.memoriaModulo = std::move(memoriaAntes);
    return NotaReloj(d, Nota::FichadasSinGuardar, false, c.archivoFichadas, c.falloArchivo);
  }
  const size_t nuevas = l.leidas.size() - d.leidasAseguradas.size();
  Avisar(d, NotaReloj(d, Nota::FichadasTrasBorrado, false, std::to_string(nuevas)));
  AnotarLeidas(d, l.cantidad);
  d.leidasAseguradas = std::move(l.leidas);
  return std::nullopt;
}

}  // namespace

std::vector<FichadaLeida> LeidasDeImagen(const ResultadoDecodificacion& dec) {
  std::vector<FichadaLeida> r;
  for (const ResultadoDecodificacion::Entrada& e : dec.orden) {
    FichadaLeida f;
    if (e.rechazado)
      f.rechazada = LineaRegistroRechazado(dec.rechazados[e.indice]);
    else
      f.captura = dec.lineas[e.indice];
    f.identidad = e.rechazado ? f.rechazada : f.captura;
    r.push_back(std::move(f));
  }
  return r;
}

bool TrasBorrarImagen(DialogoReloj& d, bool confirmado) {
  const size_t previas = d.tomadasSinLeer.fichadas.size();
  if (!d.imagenModulo || previas + d.imagenModulo->orden.size() != d.leidasAseguradas.size()) return false;
  std::string hex;
  const bool leido = LeerBloqueDialogo(d, Rasgos(d.s().ModeloReloj).moduloBloque, hex);
  // The erase is done or not whatever this read gave: the dialogue goes on.
  d.RespuestaOk = true;
  const std::optional<BorradoDeImagen> b =
      leido ? EntradasBorradas(*d.imagenModulo, d.s().ModeloReloj, hex) : std::nullopt;
  if (!b) {
    // How far the erase went cannot be known: the record keeps where the
    // image read ended, and the next read takes from the memory what it
    // took unread.
    Avisar(d, NotaReloj(d, Nota::TrasBorradoSinPunteros));
    return false;
  }
  if (!confirmado && b->entradas == 0 && b->registrosSinLeer == 0) return false;
  // The punches taken from behind the start pointer before the image are
  // gone with the rest it took.
  size_t borradas = previas + b->entradas;
  bool sinGuardar = false;
  if (b->registrosSinLeer > 0) {
    // Still in the memory: the erase only moved the start pointer.
    if (auto n = GuardarTomadas(d, *b)) {
      Avisar(d, *n);
      Fallar(d, NotaReloj(d, Nota::BorradoTomoSinGuardar, false, std::to_string(b->registrosSinLeer),
                          DireccionHex16(b->desde)));
      sinGuardar = true;
    } else {
      borradas = d.leidasAseguradas.size();
    }
  }
  const std::vector<bool> enSuLugar(d.leidasAseguradas.size(), true);
  const size_t conserva = d.leidasAseguradas.size() - borradas;
  const std::string motivo = "su memoria conserva " + std::to_string(conserva) + " de las fichadas le\xED" "das";
  // What the erase took and could not be read stays in the memory: the
  // record keeps where the image read ended, for the next read to take it.
  if (!TrasBorrado(d.e().entorno, d.SinBorrar(), d.leidasAseguradas, enSuLugar, borradas, motivo,
                   sinGuardar ? PosicionLeida(d) : std::nullopt))
    Avisar(d, NotaReloj(d, Nota::SinBorrarNoGrabado, false, ArchivoSinBorrar(SerieDelReloj(d.s()))));
  return true;
}

}  // namespace vw
