/*
 * Turns the older module's options into a ConfiguracionModuloAnterior: persons made up at the
 * start, fingers queued for the sensor and fault counters. A caller asks EsOpcionModuloAnterior
 * first, because AplicarOpcionModuloAnterior handles any name it does not compare as --dedo.
 * Values are parsed and range-checked before they are stored, and a refusal returns false with a
 * message in `error`. Repeated fingers add up in order, while a repeated --personas or the same
 * fault given again replaces the earlier value.
 */
#include "tools/fingersim/older_module_options.h"

#include <charconv>
#include <optional>

namespace vw::sim {

namespace {

// Accepts only a text that is a number from end to end: "12x", a leading space, a plus sign, an
// empty text or an overflow give nothing. Negative numbers pass, so callers check the range.
std::optional<int64_t> Numero(const std::string& t, int base = 10) {
  int64_t n = 0;
  const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), n, base);
  if (t.empty() || ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
  return n;
}

// "P[:N]": person P, N times (1 when not given).
bool PersonaYVeces(const std::string& nombre, const std::string& valor, uint16_t& persona, int& veces,
                   std::string& error) {
  // Without a colon substr takes the whole text: "12" is person 12 once, "12:3" three times. "12:"
  // is refused because an empty count is no number, and a count of 0 leaves the fault off.
  const size_t dos = valor.find(':');
  const auto p = Numero(valor.substr(0, dos));
  const auto n = dos == std::string::npos ? std::optional<int64_t>(1) : Numero(valor.substr(dos + 1));
  if (!p || !n || *p < 1 || *p > 65535 || *n < 0 || *n > 1000000) {
    error = nombre + " lleva PERSONA[:VECES]";
    return false;
  }
  persona = static_cast<uint16_t>(*p);
  veces = static_cast<int>(*n);
  return true;
}

// "listado=P[:N]", "listado-ausente=P[:N]", "listado-rechazado=P[:N]":
// person P's list read; "silencio-persona=P[:N]": the read of P's record.
bool FallaDePersona(const std::string& nombre, const std::string& valor, FallasModuloAnterior& f,
                    std::string& error) {
  if (nombre == "silencio-persona")
    return PersonaYVeces(nombre, valor, f.silencioPersona, f.silencioPersonaVeces, error);
  // The three list faults share one person, one counter and one kind, so the last one given
  // replaces the others.
  if (!PersonaYVeces(nombre, valor, f.listadoPersona, f.listadoVeces, error)) return false;
  f.listadoFalla = nombre == "listado-ausente"     ? FallaListado::Ausente
                   : nombre == "listado-rechazado" ? FallaListado::Rechazado
                                                   : FallaListado::DatosErroneos;
  return true;
}

bool Falla(const std::string& texto, FallasModuloAnterior& f, std::string& error) {
  const size_t igual = texto.find('=');
  const std::string nombre = texto.substr(0, igual);
  const std::string valor = igual == std::string::npos ? "" : texto.substr(igual + 1);
  if (nombre == "listado" || nombre == "listado-ausente" || nombre == "listado-rechazado" ||
      nombre == "silencio-persona")
    return FallaDePersona(nombre, valor, f, error);
  // Handled apart because its value may hold a colon, which the plain number below would refuse.
  // "repetida=3:500" doubles three responses with the copy 500 ms later; "repetida=:500" doubles
  // every one.
  if (nombre == "repetida") {
    // "repetida[=N][:MS]"
    const size_t dos = valor.find(':');
    const std::string veces = valor.substr(0, dos);
    const auto n = veces.empty() ? std::optional<int64_t>(-1) : Numero(veces);
    const auto ms = dos == std::string::npos ? std::optional<int64_t>(0) : Numero(valor.substr(dos + 1));
    if (!n || !ms || *n < -1 || *n > 1000000 || *ms < 0 || *ms > 600000) {
      error = "valor invalido en la falla \"" + texto + "\"";
      return false;
    }
    f.repetida = static_cast<int>(*n);
    f.demoraRepetidaMs = *ms;
    return true;
  }
  // A missing value counts as 1, but for the two silences below it means without end. They test
  // the text again because k is 1 in both cases: "silencio" stores -1, "silencio=1" stores 1. A
  // typed -1 is refused here.
  const auto n = valor.empty() ? std::optional<int64_t>(1) : Numero(valor);
  if (!n || *n < 0 || *n > 1000000) {
    error = "valor invalido en la falla \"" + texto + "\"";
    return false;
  }
  const int k = static_cast<int>(*n);
  if (nombre == "silencio") f.silencio = valor.empty() ? -1 : k;
  else if (nombre == "silencio-lecturas") f.silencioLecturas = valor.empty() ? -1 : k;
  else if (nombre == "cortado") f.cortado = k;
  else if (nombre == "cabecera") f.cabecera = k;
  else if (nombre == "datos") f.datos = k;
  else if (nombre == "ocupado") f.ocupado = k;
  else if (nombre == "ajena") f.ajena = k;
  else {
    error = "falla de modulo anterior desconocida: \"" + nombre + "\"";
    return false;
  }
  return true;
}

}  // namespace

// Must list the same names that AplicarOpcionModuloAnterior handles.
bool EsOpcionModuloAnterior(const std::string& o) {
  return o == "--personas" || o == "--dedo" || o == "--dedo-resultado" || o == "--falla-anterior";
}

bool AplicarOpcionModuloAnterior(const std::string& opcion, const std::string& v, ConfiguracionModuloAnterior& m,
                                 std::string& error) {
  if (opcion == "--falla-anterior") return Falla(v, m.fallasIniciales, error);
  if (opcion == "--personas") {
    const auto n = Numero(v);
    if (!n || *n < 0 || *n > static_cast<int64_t>(kMaximoPersonasAnterior)) {
      error = "--personas lleva un numero de 0 a 65000";
      return false;
    }
    m.personas = PersonasDePrueba(static_cast<int>(*n));
    return true;
  }
  // Left as it is for "ninguno": with neither person nor result, Identificar answers that nothing
  // matches, yet an enrolment counts it as a placement.
  DedoAnterior d;
  if (opcion == "--dedo-resultado") {
    // Read into 64 bits, so a code such as C680000F, above the signed 32-bit range, fits and can
    // be checked. A 0x prefix is refused.
    const auto c = Numero(v, 16);
    if (!c || *c < 0 || *c > 0xFFFFFFFF) {
      error = "--dedo-resultado lleva un codigo hexadecimal de 8 digitos, por ejemplo C680000F";
      return false;
    }
    d.resultado = static_cast<uint32_t>(*c);
  } else if (v != "ninguno") {
    const size_t dos = v.find(':');
    const auto p = Numero(v.substr(0, dos));
    // A missing colon gives no finger and so a refusal; there is no default here.
    const auto f = dos == std::string::npos ? std::optional<int64_t>() : Numero(v.substr(dos + 1));
    if (!p || !f || *p < 0 || *p > 65535 || *f < 0 || *f > 9) {
      error = "--dedo lleva PERSONA:DEDO (dedo 0 a 9), o ninguno";
      return false;
    }
    d.persona = static_cast<uint16_t>(*p);
    d.dedo = static_cast<uint16_t>(*f);
  }
  m.dedos.push_back(d);
  return true;
}

// A raw string, so its line breaks and alignment are printed as written. Its fault names must be
// kept by hand in step with those Falla compares.
std::string AyudaModuloAnterior() {
  return R"(  --personas N            personas 1 a N (NOMBREi APELLIDOi) con 1 o 2 huellas cada una
  --dedo PERSONA:DEDO     el proximo dedo apoyado es ese dedo de esa persona; "ninguno":
                          un dedo que no esta en el modulo; se puede repetir
  --dedo-resultado CODIGO el proximo dedo apoyado contesta ese codigo (hexadecimal, por
                          ejemplo C680000F)
  --falla-anterior FALLA  se puede repetir:
      silencio[=N]        no contesta a los proximos N paquetes (sin N: nunca)
      cortado=N           N respuestas cortadas a la mitad
      cabecera=N          N respuestas con el checksum de cabecera erroneo
      datos=N             N respuestas con el checksum de datos erroneo
      ocupado=N           N comandos contestados "Modulo ocupado" (0003) sin hacerlos
      ajena=N             antes de N respuestas llega la de otro comando
      listado=P[:N]       la lectura del listado que da la persona P llega N veces
                          (sin N: una) con el checksum de datos erroneo
      listado-ausente=P[:N]  la misma lectura contesta N veces C4010006
      listado-rechazado=P[:N]  la misma lectura contesta N veces C6000010 (rechazada)
      silencio-persona=P[:N]   la lectura de los datos de la persona P queda N veces
                          sin respuesta
      silencio-lecturas[=N]    N lecturas de personas (1412) quedan sin respuesta (sin N:
                          todas); los demas comandos se contestan
      repetida[=N][:MS]   N respuestas (sin N: todas) llegan dos veces, la copia MS
                          milisegundos despues
)";
}

}  // namespace vw::sim
