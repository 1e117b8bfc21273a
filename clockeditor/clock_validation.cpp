/*
 * Judges and normalises the texts of one clock record before it may be committed. ValidarCajas
 * works on its own copy of the boxes, runs the checks in a fixed order and returns at the first
 * refusal, so the boxes after that point come back as typed. The smaller functions keep no state.
 * The text table supplies messages and the card markers of the layout, and the caller's `existe`
 * answers whether a list file is there.
 */
#include "clockeditor/clock_validation.h"

#include "config/clock_settings.h"
#include "config/configured_clock.h"
#include "clockeditor/editor_texts.h"
#include "platform/cp1252.h"
#include "platform/runtime.h"

namespace vw {

// A longer text keeps its end ("1234567" gives "34567"). A blank one gives "00000", which
// ValidarCajas no longer sees as an empty box.
std::string NormalizarSerie(std::string_view texto) { return Right("00000" + Trim(texto), 5); }

bool PuertoValido(std::string_view puerto) {
  if (puerto == kPuertoRed) return true;
  const double n = Val(puerto);
  // A port below 1 names no serial line either.
  return n >= 1 && n <= 19;
}

namespace {

bool TerminaEn(std::string_view texto, std::string_view fin) {
  return texto.size() >= fin.size() && texto.substr(texto.size() - fin.size()) == fin;
}

}  // namespace

std::string NormalizarNombreLista(std::string_view nombre, const std::vector<std::string_view>& aceptadas,
                                  std::string_view agregada) {
  std::string n = UCase(nombre);
  bool aceptada = false;
  // The name is already upper case here, so the endings in `aceptadas` must be too.
  for (auto e : aceptadas) aceptada = aceptada || TerminaEn(n, e);
  if (!aceptada) {
    // Scans back from the end, and `i` is the length kept up to and including the character looked
    // at. "LISTA.TXT" is cut to "LISTA.", becomes "LISTA..SUS" and leaves the last loop as
    // "LISTA.SUS".
    for (size_t i = n.size(); i >= 2; --i) {
      const char c = n[i - 1];
      if (c == '.') {
        n.resize(i);
        break;
      }
      // Stopping here keeps a dot in a folder name from being taken for the extension's.
      if (c == '\\') {
        if (i == n.size()) n.clear();
        break;
      }
    }
    n += agregada;
    if (n == agregada) n.clear();
  }
  for (size_t p = n.find(".."); p != std::string::npos; p = n.find(".."))
    n.erase(p, 1);
  return n;
}

std::string AlSalirCacheo(std::string_view texto) {
  return Val(texto) > 99 ? std::string("100") : std::string(texto);
}

std::string AlSalirTmef(std::string_view texto) {
  return Val(texto) > 240 ? std::string("240") : std::string(texto);
}

bool EnteroEnRango(std::string_view texto, int maximo) { return EnteroHasta(texto, maximo).has_value(); }

int FaltaEnFormato(std::string_view formato, const TablaTextos& textos) {
  namespace t = texto_config;
  const std::string f = UCase(formato);
  if (f.empty()) return t::FaltaFormato;
  if (InStr(f, textos[t::MarcaLegajo]) == 0 && InStr(f, textos[t::MarcaTarjeta]) == 0) return t::FaltaTarjeta;
  if (InStr(f, "DD") == 0) return t::FaltaDia;
  if (InStr(f, "HH") == 0) return t::FaltaHora;
  // The first "MM" may not be counted twice, so the second search starts just past it: in
  // "DDMMHHMM" the first is at 3 and the search from 5 finds 7, while "MMM" alone fails.
  const int64_t primero = InStr(f, "MM");
  if (primero == 0 || InStr(primero + 2, f, "MM") == 0) return t::FaltaMesMinutos;
  return 0;
}

ResultadoValidacion ValidarCajas(const TextosCajas& cajas, const TablaTextos& textos, int idioma,
                                 const ExisteArchivo& existe) {
  namespace t = texto_config;
  ResultadoValidacion r;
  r.cajas = cajas;
  auto& c = r.cajas;
  auto rechazar = [&](int mensaje, Caja foco) {
    r.mensaje = mensaje;
    r.foco = foco;
    return r;
  };

  if (En(c, Caja::Serie).empty() && En(c, Caja::Puerto).empty() && En(c, Caja::Registraciones).empty() &&
      En(c, Caja::Ubicacion).empty()) {
    r.ok = true;
    r.vaciar = true;
    return r;
  }
  if (En(c, Caja::Serie).empty()) return rechazar(t::FaltaSerie, Caja::Serie);
  if (En(c, Caja::Ubicacion).empty()) return rechazar(t::FaltaUbicacion, Caja::Ubicacion);
  if (!PuertoValido(En(c, Caja::Puerto))) return rechazar(t::PuertoErroneo, Caja::Puerto);
  // A network clock's address is a host and a port, or the link could not
  // reach it: the box's own hint says what is expected.
  if (En(c, Caja::Puerto) == kPuertoRed && !DireccionRedValida(En(c, Caja::Telefono))) {
    // `mensaje` stays 0 on this path, so the caller has to look at `propio` as well.
    r.propio = textos[t::FaltaDireccionIp] + "\r\n" + textos[t::EjemploDireccionIp];
    r.foco = Caja::Telefono;
    return r;
  }
  if (En(c, Caja::Registraciones).empty()) return rechazar(t::FaltaRegistraciones, Caja::Registraciones);
  En(c, Caja::Registraciones) = UCase(En(c, Caja::Registraciones));

  auto lista = [&](Caja caja, const std::vector<std::string_view>& aceptadas, std::string_view agregada,
                   int aviso) {
    std::string& nombre = En(c, caja);
    if (nombre.empty()) return;
    nombre = NormalizarNombreLista(nombre, aceptadas, agregada);
    // Normalising can empty the name (a folder ending in "\"), and then there is no file to warn
    // about.
    if (!nombre.empty() && !existe(nombre))
      r.avisos.push_back(textos[aviso] + nombre + textos[t::NoExisteRecuerde]);
  };
  lista(Caja::Excepciones, {".HAB", ".SUS"}, ".SUS", t::ExcepcionesNoExiste);
  lista(Caja::Eventos, {".EVN"}, ".EVN", t::EventosNoExiste);

  // Filled in before the range checks, which then see "0" and not an empty text.
  if (En(c, Caja::Cacheo).empty()) En(c, Caja::Cacheo) = "0";
  if (En(c, Caja::Tmef).empty()) En(c, Caja::Tmef) = "0";
  // Numbers out of range would reach the clock as another value (a
  // negative percentage, 300 minutes cut to one byte): they are refused.
  if (!EnteroEnRango(En(c, Caja::Cacheo), kCacheoMaximo)) {
    r.propio = t::TextoPropio(t::Propio::CacheoInvalido, idioma);
    r.foco = Caja::Cacheo;
    return r;
  }
  if (!EnteroEnRango(En(c, Caja::Tmef), kTmefMaximo)) {
    r.propio = t::TextoPropio(t::Propio::TmefInvalido, idioma);
    r.foco = Caja::Tmef;
    return r;
  }

  // Warnings gathered above stay in the result even when the layout is refused.
  if (const int falta = FaltaEnFormato(En(c, Caja::Formato), textos)) return rechazar(falta, Caja::Formato);
  r.ok = true;
  return r;
}

}  // namespace vw
