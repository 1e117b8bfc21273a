#include "session/module_erase.h"

#include "core/logs.h"
#include "link/identification.h"
#include "link/memory.h"
#include "platform/runtime.h"
#include "punches/capture_safekeeping.h"
#include "session/late_reply_checks.h"
#include "session/punch_read.h"

namespace vw {

namespace {

// The image read again from the memory as far as the start pointer the
// erase left: the records it took beyond the image's end, decoded after the
// entries the image gave, which must come out as they were (records that
// are no punch, a date or a code, may be all it took). Nothing, or why they
// could not be read.
std::optional<NotaSesion> ReleerTomadas(DialogoReloj& d, const BorradoDeImagen& b, ResultadoDecodificacion& dec) {
  const Modelo modelo = d.s().ModeloReloj;
  std::vector<BloqueImagen> bloques;
  std::vector<MemoriaTomada> tomadas;
  for (const uint32_t a : BloquesDelTramo(modelo, b.desde, b.hasta)) {
    std::string hex;
    if (!LeerBloqueDialogo(d, a, hex)) return NotaReloj(d, Nota::BloqueModuloIlegible, true, DireccionHex16(a));
    bloques.push_back({a, BytesDeHex(hex)});
    tomadas.push_back({a, bloques.back().bytes});
  }
  if (IrregularEnDialogo(d))
    if (auto n = ComprobarImagenModulo(d, tomadas)) return n;
  const std::string tramo = DireccionHex16(b.desde) + "-" + DireccionHex16(b.hasta);
  const std::string& memoria = d.memoriaModulo;
  if (memoria.size() != 2 * kBytesPorImagen) return NotaReloj(d, Nota::BloqueModuloIlegible, false, tramo);
  ImagenMemoria primera = ImagenDeBytes(std::string_view(memoria).substr(0, kBytesPorImagen));
  ImagenMemoria segunda = ImagenDeBytes(std::string_view(memoria).substr(kBytesPorImagen));
  if (!AmpliarImagen(primera, segunda, modelo, bloques, b.hasta))
    return NotaReloj(d, Nota::BloqueModuloIlegible, false, tramo);
  dec = DecodificarMemoria(primera, segunda, modelo, d.s().DireccionModulo, d.e().entorno.tiempo.Ahora());
  for (const std::string& p : dec.problemas) GrabarError(d.e().entorno, "DecodificarMemoria", 0, p);
  const std::vector<FichadaLeida> leidas = LeidasDeImagen(dec);
  bool iguales = dec.ImagenSana() && leidas.size() >= d.leidasAseguradas.size();
  for (size_t i = 0; iguales && i < d.leidasAseguradas.size(); ++i)
    iguales = leidas[i].identidad == d.leidasAseguradas[i].identidad;
  if (!iguales) return NotaReloj(d, Nota::BloqueModuloIlegible, false, tramo);
  return std::nullopt;
}

// The records the erase took unread, read and saved with the rest (what
// was saved already is not written again). Nothing, or why they could not
// be.
std::optional<NotaSesion> GuardarTomadas(DialogoReloj& d, const BorradoDeImagen& b) {
  ResultadoDecodificacion dec;
  if (auto n = ReleerTomadas(d, b, dec)) return n;
  if (dec.orden.size() == d.leidasAseguradas.size()) return std::nullopt;
  LecturaReloj l;
  l.leidas = LeidasDeImagen(dec);
  l.cantidad = dec.fichadas;
  const ResultadoCaptura c = AsegurarLectura(d, l, true);
  if (!c.historico || !c.seguro)
    return NotaReloj(d, Nota::FichadasSinGuardar, false, c.archivoFichadas, c.falloArchivo);
  const size_t nuevas = l.leidas.size() - d.leidasAseguradas.size();
  Avisar(d, NotaReloj(d, Nota::FichadasTrasBorrado, false, std::to_string(nuevas)));
  d.m().FichadasEnReloj = l.cantidad;
  d.resultado.fichadasLeidas = l.cantidad;
  d.resultado.registrosLeidos = l.cantidad;
  d.leidasAseguradas = std::move(l.leidas);
  d.imagenModulo = std::move(dec);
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
  if (!d.imagenModulo || d.imagenModulo->orden.size() != d.leidasAseguradas.size()) return false;
  std::string hex;
  const bool leido = LeerBloqueDialogo(d, Rasgos(d.s().ModeloReloj).moduloBloque, hex);
  // The erase is done or not whatever this read gave: the dialogue goes on.
  d.RespuestaOk = true;
  if (!leido) return false;
  const std::optional<BorradoDeImagen> b = EntradasBorradas(*d.imagenModulo, d.s().ModeloReloj, hex);
  if (!b || (!confirmado && b->entradas == 0 && b->registrosSinLeer == 0)) return false;
  size_t borradas = b->entradas;
  if (b->registrosSinLeer > 0) {
    // Still in the memory: the erase only moved the start pointer.
    if (auto n = GuardarTomadas(d, *b)) {
      Avisar(d, *n);
      Fallar(d, NotaReloj(d, Nota::BorradoTomoSinGuardar, false, std::to_string(b->registrosSinLeer),
                          DireccionHex16(b->desde)));
    } else {
      borradas = d.leidasAseguradas.size();
    }
  }
  const std::vector<bool> enSuLugar(d.leidasAseguradas.size(), true);
  const size_t conserva = d.leidasAseguradas.size() - borradas;
  const std::string motivo = "su memoria conserva " + std::to_string(conserva) + " de las fichadas le\xED" "das";
  if (!TrasBorrado(d.e().entorno, d.SinBorrar(), d.leidasAseguradas, enSuLugar, borradas, motivo))
    Avisar(d, NotaReloj(d, Nota::SinBorrarNoGrabado, false, ArchivoSinBorrar(SerieDelReloj(d.s()))));
  return true;
}

}  // namespace vw
