#include "session/module_recovery.h"

#include <algorithm>

#include "core/logs.h"
#include "link/memory.h"
#include "session/module_erase.h"
#include "session/ring_recovery.h"
#include "session/ring_reader.h"

namespace vw {

namespace {

constexpr int64_t kInicioImagen = 0x8000;
constexpr int64_t kTopeAnillo = 0xFFF0;  // a pointer here is the ring's start

}  // namespace

AnilloModulo AnilloDeImagen(const DialogoReloj& d) {
  return AnilloModulo(d.s().ModeloReloj, d.imagenModulo ? d.imagenModulo->inicioAnillo : 0);
}

ResultadoDecodificacion DecodificarImagen(DialogoReloj& d, const ImagenMemoria& primera,
                                          const ImagenMemoria& segunda) {
  // The module holds a copy of the clock's punch memory, not its
  // information block: the ring is walked from the model's usual start.
  // Were it laid out elsewhere, what a recovery decodes there is mostly no
  // punch, and is refused.
  return DecodificarMemoria(primera, segunda, AnilloModulo(d.s().ModeloReloj), d.s().DireccionModulo,
                            d.e().entorno.tiempo.Ahora());
}

ImagenesModulo ImagenesDeMemoria(std::string_view memoria) {
  return {ImagenDeBytes(memoria.substr(0, std::min(memoria.size(), kBytesPorImagen))),
          ImagenDeBytes(memoria.size() > kBytesPorImagen ? memoria.substr(kBytesPorImagen) : std::string_view())};
}

PunterosAnilloVorn PunterosDeImagen(const ResultadoDecodificacion& dec) {
  PunterosAnilloVorn p;
  if (!dec.punteros) return p;
  p.valido = true;
  p.inicio = dec.inicioAnillo;
  p.transmision = dec.punteros->inicio;
  p.fin = dec.punteros->fin;
  // A start pointer at the top is the ring's start; with the end pointer
  // there too the ring holds nothing, as the image's decoder takes it.
  if (p.transmision >= kTopeAnillo) {
    p.transmision = p.inicio;
    if (p.fin >= kTopeAnillo) p.fin = p.inicio;
  }
  return p;
}

bool AnilloDeImagenVacio(const DialogoReloj& d) {
  if (!d.imagenModulo) return false;
  const PunterosAnilloVorn p = PunterosDeImagen(*d.imagenModulo);
  return p.valido && DistanciaEnAnillo(p, p.transmision, p.fin) == 0;
}

std::optional<AnilloSinBorrar> PosicionDeImagen(const DialogoReloj& d) {
  if (!d.imagenModulo || AnilloDeImagenVacio(d)) return std::nullopt;
  const ResultadoDecodificacion& dec = *d.imagenModulo;
  const PunterosAnilloVorn p = PunterosDeImagen(dec);
  if (!p.valido) return std::nullopt;
  const ImagenesModulo im = ImagenesDeMemoria(d.memoriaModulo);
  const std::optional<std::string> ultimo =
      RegistroAnterior(im.primera, im.segunda, AnilloDeImagen(d), static_cast<uint32_t>(p.fin));
  if (!ultimo) return std::nullopt;
  AnilloSinBorrar a;
  a.inicio = p.inicio;
  a.desde = p.transmision;
  a.hasta = p.fin;
  a.mes = dec.final.mes;
  a.contador = dec.final.minutos;
  a.codigo = dec.final.codigo;
  a.ultimo = *ultimo;
  a.dudas = (dec.final.codigoDudoso ? AnilloSinBorrar::kDudaCodigo : 0) |
            (dec.final.tiempoDudoso ? AnilloSinBorrar::kDudaHora : 0);
  return a;
}

bool RecuperarTrasInicioDeImagen(DialogoReloj& d) {
  if (!d.imagenModulo) return true;
  const AnilloModulo delReloj = AnilloDeImagen(d);
  AnilloActual anillo;
  anillo.p = PunterosDeImagen(*d.imagenModulo);
  if (!anillo.p.valido) return true;
  const std::string& memoria = d.memoriaModulo;
  anillo.leer = [&memoria, &anillo](int64_t desde, int64_t hasta) {
    LecturaVerificada r;
    r.ok = true;
    for (const TramoAnillo& t : TramosEntre(anillo.p, desde, hasta)) {
      const auto inicio = static_cast<size_t>(t.desde - kInicioImagen);
      const auto largo = static_cast<size_t>(t.hasta + 4 - t.desde);
      if (inicio + largo > memoria.size()) return LecturaVerificada{};
      r.datos += memoria.substr(inicio, largo);
    }
    return r;
  };
  anillo.decodificar = [&d, &memoria, &anillo, delReloj](const AnilloSinBorrar& a, std::string_view,
                                                        TomadasSinLeer& t) -> std::optional<NotaSesion> {
    const ImagenesModulo im = ImagenesDeMemoria(memoria);
    const EstadoImagen estado{a.mes, a.contador, a.codigo, (a.dudas & AnilloSinBorrar::kDudaCodigo) != 0,
                              (a.dudas & AnilloSinBorrar::kDudaHora) != 0};
    const ResultadoDecodificacion dec =
        DecodificarTramo(im.primera, im.segunda, delReloj, d.s().DireccionModulo, d.e().entorno.tiempo.Ahora(),
                         static_cast<uint32_t>(a.hasta), static_cast<uint32_t>(anillo.p.transmision), estado);
    for (const std::string& p : dec.problemas) GrabarError(d.e().entorno, "DecodificarMemoria", 0, p);
    if (!dec.ImagenSana())
      return NotaReloj(d, Nota::BloqueModuloIlegible, false,
                       DireccionHex16(a.hasta) + "-" + DireccionHex16(anillo.p.transmision));
    t.fichadas = LeidasDeImagen(dec);
    t.contadas = dec.fichadas;
    return std::nullopt;
  };
  return RecuperarTrasPuntero(d, anillo);
}

}  // namespace vw
