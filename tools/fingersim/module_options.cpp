/*
 * Turns command-line texts into settings of a FallasModulo and makes up users with test templates.
 * AplicarFallaModulo splits "name=value", hands names with a grammar of their own to a dedicated
 * parser, and reads the others as one number with an optional second after a colon. Every parser
 * checks its whole value before writing, so a false return leaves the caller's struct as it was,
 * with the reason in error. Calls on one struct add up: different faults combine, and a later one
 * overwrites the fields it shares with an earlier one.
 */
#include "tools/fingersim/module_options.h"

#include <charconv>
#include <optional>

namespace vw::sim {

namespace {

// Accepts a decimal integer only if it fills the whole text: "12x", " 12", "+12" and the empty
// text give nothing, and so does a number too large for 64 bits. A minus sign is accepted, so
// callers check the range themselves.
std::optional<int64_t> Entero(const std::string& texto) {
  int64_t n = 0;
  const auto [p, ec] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
  if (ec != std::errc() || p != texto.data() + texto.size()) return std::nullopt;
  return n;
}

}  // namespace

// Users 1 to n; zero or a negative n gives an empty map.
std::map<uint32_t, std::vector<std::string>> UsuariosDePrueba(int n) {
  std::map<uint32_t, std::vector<std::string>> u;
  for (int i = 1; i <= n; ++i) {
    const uint32_t id = static_cast<uint32_t>(i);
    // One to three templates by id % 3: user 1 gets two (seeds 24 and 25), user 2 three (40 to
    // 42), user 3 one (56). The step of 16 between ids exceeds the largest k, so neighbouring
    // users never share a seed.
    for (uint32_t k = 0; k < 1 + id % 3; ++k) u[id].push_back(TemplateDePrueba(id * 16 + 8 + k));
  }
  return u;
}

namespace {

// "N:BYTES:MS": the module's output number N split after BYTES bytes, the
// rest MS late.
bool Partida(const std::string& valor, FallasModulo& f, std::string& error) {
  // Set before any check so that each early return carries it; cleared once the value is accepted.
  error = "partida lleva N:BYTES:MS";
  const size_t a = valor.find(':');
  if (a == std::string::npos) return false;
  const size_t b = valor.find(':', a + 1);
  if (b == std::string::npos) return false;
  const std::optional<int64_t> n = Entero(valor.substr(0, a));
  const std::optional<int64_t> bytes = Entero(valor.substr(a + 1, b - a - 1));
  const std::optional<int64_t> demora = Entero(valor.substr(b + 1));
  if (!n || !bytes || !demora) return false;
  // Outputs are counted from 1, and 0 would mean no split. The upper bounds also keep the casts to
  // int below from losing anything. "3:5:200" sends 5 bytes of the third output in time and the
  // rest 200 ms later.
  if (*n < 1 || *n > 1000000 || *bytes < 0 || *bytes > 1000 || *demora < 0 || *demora > 1000000) return false;
  error.clear();
  f.salidaPartida = static_cast<int>(*n);
  f.bytesPartida = static_cast<int>(*bytes);
  f.demoraPartidaMs = *demora;
  return true;
}

// "N[:MS]": the event read number N answered twice, the copy MS later.
bool Doble(const std::string& valor, bool soloRespuesta, FallasModulo& f, std::string& error) {
  error = "doble lleva N[:MS]";
  const size_t a = valor.find(':');
  // Without a colon a is npos, and substr then takes the whole text. "4" gives read 4 with delay
  // 0, while "4:" is refused because the part after the colon is empty.
  const std::optional<int64_t> n = Entero(valor.substr(0, a));
  const std::optional<int64_t> demora =
      a == std::string::npos ? std::optional<int64_t>(0) : Entero(valor.substr(a + 1));
  if (!n || !demora || *n < 1 || *n > 1000000 || *demora < 0 || *demora > 1000000) return false;
  error.clear();
  f.lecturaDoble = static_cast<int>(*n);
  f.demoraDobleMs = *demora;
  // Written on both paths because "doble" and "doble-respuesta" share these fields: whichever is
  // applied last decides.
  f.dobleSoloRespuesta = soloRespuesta;
  return true;
}

// Up to three numbers of 0 to 1000000 separated by ':'; nothing when the
// text is not that.
std::optional<std::vector<int64_t>> Numeros(const std::string& valor) {
  // A returned vector holds at least one number, so callers read the first without checking.
  // "2:500:3" gives 2, 500 and 3; an empty part, as in "2::3" or "2:", fails the whole text.
  std::vector<int64_t> n;
  size_t desde = 0;
  while (true) {
    const size_t dos = valor.find(':', desde);
    const std::optional<int64_t> v = Entero(valor.substr(desde, dos == std::string::npos ? dos : dos - desde));
    if (!v || *v < 0 || *v > 1000000) return std::nullopt;
    n.push_back(*v);
    if (dos == std::string::npos) break;
    desde = dos + 1;
  }
  if (n.size() > 3) return std::nullopt;
  return n;
}

// "N[:K[:BYTES]]": after K data blocks sent whole, the next N cut to
// BYTES bytes (none: half of each).
bool BloqueCorto(const std::string& valor, FallasModulo& f, std::string& error) {
  error = "bloque-corto lleva N[:K[:BYTES]]";
  const auto n = Numeros(valor);
  if (!n) return false;
  error.clear();
  f.bloqueCortado = static_cast<int>((*n)[0]);
  // Parts left out go back to 0 instead of keeping an earlier call's value. "3:2" lets two blocks
  // through whole and halves the next three, since a length of 0 stands for half.
  f.bloquesEnteros = n->size() > 1 ? static_cast<int>((*n)[1]) : 0;
  f.largoCortado = n->size() > 2 ? static_cast<int>((*n)[2]) : 0;
  return true;
}

// "N[:MS[:K]]": after K answers sent once, the next N go again MS after
// them: of uploads, or (`todas`) of every request, N 0 then meaning every
// one.
bool Repetida(const std::string& nombre, const std::string& valor, bool todas, FallasModulo& f,
              std::string& error) {
  error = nombre + " lleva N[:MS[:K]]";
  const auto n = Numeros(valor);
  if (!n) return false;
  error.clear();
  const int veces = static_cast<int>((*n)[0]);
  const int antes = n->size() > 2 ? static_cast<int>((*n)[2]) : 0;
  if (todas) {
    // Only here does a typed 0 become -1, the mark for no limit; the upload branch stores 0 as it
    // is, which repeats nothing.
    f.respuestaRepetida = veces == 0 ? -1 : veces;
    f.respuestasSinRepetir = antes;
    // Unlike the count of answers sent once, an omitted delay keeps the value already in the
    // struct.
    if (n->size() > 1) f.demoraRespuestaRepetidaMs = (*n)[1];
  } else {
    f.subidaRepetida = veces;
    f.subidasSinRepetir = antes;
    if (n->size() > 1) f.demoraRepetidaMs = (*n)[1];
  }
  return true;
}

}  // namespace

bool AplicarFallaModulo(const std::string& texto, FallasModulo& f, std::string& error) {
  const size_t igual = texto.find('=');
  // With no '=' the name is the whole text and the value is empty, so "silencio" and "silencio="
  // mean the same.
  const std::string nombre = texto.substr(0, igual);
  const std::string valor = igual == std::string::npos ? "" : texto.substr(igual + 1);
  // These names must leave before the general parsing, which would refuse a value with two colons:
  // "3:5:200" would leave "5:200" as its second number.
  if (nombre == "partida") return Partida(valor, f, error);
  if (nombre == "doble" || nombre == "doble-respuesta") return Doble(valor, nombre == "doble-respuesta", f, error);
  if (nombre == "bloque-corto") return BloqueCorto(valor.empty() ? "1" : valor, f, error);
  if (nombre == "subida-repetida" || nombre == "respuesta-repetida")
    return Repetida(nombre, valor.empty() ? "1" : valor, nombre == "respuesta-repetida", f, error);
  const size_t dos = valor.find(':');
  const std::string primero = valor.substr(0, dos);
  const std::string segundo = dos == std::string::npos ? "" : valor.substr(dos + 1);
  // An omitted count reads as 1; branches where omission means something else test primero again.
  const auto n = primero.empty() ? std::optional<int64_t>(1) : Entero(primero);
  // -1 marks an omitted second number. A typed negative is refused below, so the two can't be
  // confused. "ocupado=3:800" gives 3 and 800; "ocupado=:800" gives 1 and 800.
  const auto ms = segundo.empty() ? std::optional<int64_t>(-1) : Entero(segundo);
  if (!n || *n < 0 || *n > 1000000 || !ms || (!segundo.empty() && *ms < 0)) {
    error = "valor invalido en la falla \"" + texto + "\"";
    return false;
  }
  const int k = static_cast<int>(*n);
  if (nombre == "silencio") {
    // The unlimited -1 is reached only by omitting the number, as a typed "-1" is refused above;
    // "silencio=0" switches the fault off.
    f.silencio = primero.empty() ? -1 : k;
  } else if (nombre == "suma") {
    f.sumaErronea = k;
  } else if (nombre == "ajena") {
    f.ajena = k;
  } else if (nombre == "ocupado") {
    f.ocupado = k;
    if (*ms >= 0) f.demoraOcupadoMs = *ms;
  } else if (nombre == "demora") {
    // Here the first number is the milliseconds themselves, not a count of replies.
    f.demoraRespuestaMs = *n;
  } else if (nombre == "sin-bloque") {
    f.bloqueFaltante = k;
  } else if (nombre == "subida-tardia") {
    f.subidaTardia = k;
    if (*ms >= 0) f.demoraSubidaMs = *ms;
  } else if (nombre == "subida-muda") {
    f.subidaMuda = k;
  } else if (nombre == "subida-perdida") {
    f.subidaPerdida = k;
  } else if (nombre == "subida-doble") {
    f.subidaDoble = k;
  } else if (nombre == "salidas-dobles") {
    f.salidasDobles = primero.empty() ? -1 : k;
  } else if (nombre == "fijado-mudo") {
    f.fijadoMudo = k;
  } else if (nombre == "id-rechazado") {
    f.sinConfirmarId = k;
  } else if (nombre == "param-evento") {
    // Without this check the general default of 1 would be taken as the number to carry in param.
    if (primero.empty()) {
      error = "param-evento lleva un numero";
      return false;
    }
    f.paramEvento = *n;
  } else if (nombre == "borrado-mudo") {
    f.borradoMudo = primero.empty() ? -1 : k;
  } else if (nombre == "subida-rechazada" || nombre == "bajada-inexistente") {
    // For these two names the second number is a count that gets cast to int, so it needs the
    // upper bound that the general check doesn't apply to it.
    if (*ms > 1000000) {
      error = "valor invalido en la falla \"" + texto + "\"";
      return false;
    }
    const int veces = primero.empty() ? -1 : k;
    // "subida-rechazada=2:5" stores five uploads and refuses the next two; "subida-rechazada=:5"
    // refuses every one after the fifth.
    const int antes = segundo.empty() ? 0 : static_cast<int>(*ms);
    if (nombre == "subida-rechazada") {
      f.subidaRechazada = veces;
      f.subidasAceptadas = antes;
    } else {
      f.bajadaInexistente = veces;
      f.bajadasAtendidas = antes;
    }
  } else {
    // Reached only when the value parsed, so an unknown name with a bad value reports the value
    // instead.
    error = "falla de modulo desconocida: \"" + nombre + "\"";
    return false;
  }
  return true;
}

std::string AyudaModulo() {
  // A raw string: line breaks and indentation print as written, and a closing parenthesis directly
  // followed by a double quote would end it. The names and defaults repeat those in
  // AplicarFallaModulo and FallasModulo, so they have to change together.
  return R"(  --usuarios N            usuarios 1 a N con 1 a 3 huellas inventadas cada uno
  --capacidad N           huellas que guarda como maximo (por omision 2000)
  --veredicto FLAG        la proxima colocacion de un dedo contesta FLAG (hexadecimal,
                          por ejemplo 6A); se puede repetir
  --falla-modulo FALLA    se puede repetir:
      silencio[=N]        no contesta a los proximos N paquetes (sin N: nunca)
      suma=N              N respuestas con la suma erronea
      ajena=N             antes de N respuestas llega una de otro modulo
      ocupado=N[:MS]      N respuestas salen tarde (MS, por omision 1500)
      demora=MS           toda respuesta sale MS tarde
      sin-bloque=N        falta el bloque de datos de N respuestas
      bloque-corto=N[:K[:BYTES]]  tras K bloques de datos enteros, corta los N siguientes a
                          BYTES bytes (sin BYTES: a la mitad)
      partida=N:BYTES:MS  la salida numero N (respuestas y bloques, desde el comienzo) sale
                          partida: BYTES bytes a tiempo, el resto MS despues
      doble=N[:MS]        contesta dos veces la lectura de evento (0x3D) numero N (desde el
                          comienzo): respuesta y registro, y MS despues los dos otra vez
      doble-respuesta=N[:MS]  repite solo la respuesta de la lectura de evento numero N, MS
                          despues de ella (0: antes de su registro)
      param-evento=K      sus respuestas a la lectura de evento (0x3D) llevan K en param, no el
                          numero del evento pedido (un terminal que no nombra el evento)
      fijado-mudo=N       hace los N proximos fijados (0x23) sin contestarlos
      id-rechazado=N      rechaza N cambios del numero de terminal (parametro 109)
      subida-rechazada[=N[:K]]  tras guardar K huellas enviadas, rechaza con 6D las N
                          siguientes (sin N: todas)
      subida-tardia=N[:MS]  guarda las N proximas huellas enviadas (0x07) y las contesta MS
                          tarde (por omision 1500)
      subida-muda=N       guarda las N proximas huellas enviadas sin contestarlas
      subida-perdida=N    las N proximas huellas enviadas no llegan: ni las guarda ni contesta
      subida-doble=N      guarda dos veces cada una de las N proximas huellas enviadas
      subida-repetida=N[:MS[:K]]  tras contestar una vez K huellas enviadas, la respuesta a
                          cada una de las N siguientes sale otra vez MS despues (por omision 500)
      respuesta-repetida=N[:MS[:K]]  lo mismo con toda respuesta (la respuesta y el bloque que
                          la sigue), como una linea que entrega dos veces lo que recibe; N 0:
                          todas desde entonces
      salidas-dobles[=N]  cada una de las N proximas salidas (respuestas y bloques; sin N: todas)
                          sale dos veces, la copia justo detras, como un paso de linea que
                          entrega dos veces cada paquete
      borrado-mudo[=N]    no hace ni contesta los N proximos borrados de un usuario
                          (0x16; sin N: ninguno de ellos)
      bajada-inexistente[=N[:K]]  tras entregar K huellas pedidas (0x89), contesta 69 a las
                          N siguientes aunque las tenga (sin N: a todas)
)";
}

}  // namespace vw::sim
