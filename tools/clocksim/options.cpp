/*
 * Turns the command line into a tree of simulated lines, clocks and modules. LeerOpciones walks
 * the arguments once, looks each one up in the Opciones table, checks that the part it applies to
 * has been opened, takes its value and calls the handler from the table. Handlers write into a
 * Lector, whose pointers mark the line, clock or sensor in use, so the order of the arguments
 * decides what an option changes. Fault settings go through AplicarFalla, which splits NAME=VALUE
 * and fills FallasReloj or PedidoFichadas. The first failure sets an error text and ends the
 * reading.
 */
#include "tools/clocksim/options.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "tools/clocksim/hex.h"
#include "tools/fingersim/module_options.h"
#include "tools/fingersim/older_module_options.h"

namespace vw::sim {
namespace {

// Takes the whole text as a decimal number or nothing. from_chars accepts a leading minus but no
// plus sign or blanks, and reports overflow; the test on p refuses leftovers. So "-60" gives -60,
// while "", "+5", "12a" and a number beyond 64 bits give nullopt. Callers have to test the range
// themselves, negatives included.
std::optional<int64_t> Entero(const std::string& texto) {
  int64_t n = 0;
  const auto [p, ec] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
  if (ec != std::errc() || p != texto.data() + texto.size()) return std::nullopt;
  return n;
}

// Also decides whether the argument after --modem is its value, so a new result needs a word that
// can't be mistaken for an option. The match is exact and in lower case.
std::optional<ResultadoMarcado> Resultado(const std::string& t) {
  if (t == "conecta") return ResultadoMarcado::Conecta;
  if (t == "ocupado") return ResultadoMarcado::Ocupado;
  if (t == "sin-tono") return ResultadoMarcado::SinTono;
  if (t == "sin-portadora") return ResultadoMarcado::SinPortadora;
  if (t == "mudo") return ResultadoMarcado::Mudo;
  if (t == "ruido") return ResultadoMarcado::Ruido;
  return std::nullopt;
}

// "N[,N...]": numbers from `minimo` to 1000000, each above the one before
// when `crecientes`; nothing when the text is not such a list.
std::optional<std::vector<int64_t>> Lista(const std::string& texto, int64_t minimo, bool crecientes) {
  std::vector<int64_t> lista;
  // p is where the current number starts; the loop ends only through its returns.
  for (size_t p = 0;;) {
    // npos becomes the length of the text, so the last number needs no case of its own. For "5,12"
    // coma is 1 and then 4, which cuts out "5" and "12".
    const size_t coma = std::min(texto.find(',', p), texto.size());
    const auto n = Entero(texto.substr(p, coma - p));
    // An empty piece fails in Entero, so "", "1," and "1,,2" are refused. The upper limit also
    // keeps each number within a 32-bit int. Comparing with lista.back() rejects duplicates as
    // well as a wrong order: "2,2" fails when crecientes is set.
    if (!n || *n < minimo || *n > 1000000 || (crecientes && !lista.empty() && *n <= lista.back())) return std::nullopt;
    lista.push_back(*n);
    if (coma == texto.size()) return lista;
    p = coma + 1;
  }
}

// The parts of a value between its colons.
std::vector<std::string> Partes(const std::string& valor) {
  // There is at least one part even for an empty value, so callers may read partes[0] without a
  // test. A colon at the end adds an empty part: "a:" gives "a" and "".
  std::vector<std::string> partes;
  for (size_t p = 0;;) {
    const size_t dos = valor.find(':', p);
    partes.push_back(valor.substr(p, dos == std::string::npos ? std::string::npos : dos - p));
    if (dos == std::string::npos) return partes;
    p = dos + 1;
  }
}

// "[COMMAND:]LIST": the command (empty when not given) and the list.
struct DesdeLista {
  std::string desde;
  std::vector<int64_t> lista;
};
// Splits at the first colon only, so a second one lands in the list and makes Lista refuse it.
// With minimo 0, "0:300,500" gives the command "0" and {300, 500}; "300,500" gives the same list
// with no command.
std::optional<DesdeLista> Desde(const std::string& valor, int64_t minimo, bool crecientes) {
  const size_t dos = valor.find(':');
  const std::string desde = dos == std::string::npos ? "" : valor.substr(0, dos);
  // A colon with nothing before it is an error, not a missing command; without this test ":500"
  // would pass as "500".
  if (dos != std::string::npos && desde.empty()) return std::nullopt;
  auto lista = Lista(dos == std::string::npos ? valor : valor.substr(dos + 1), minimo, crecientes);
  if (!lista) return std::nullopt;
  return DesdeLista{desde, std::move(*lista)};
}

// "[COMMAND:]MS[,MS...]": from the reply to COMMAND (or the next one), one
// reply each MS late.
bool Demoras(const std::string& valor, FallasReloj& f, std::string& error) {
  // Set ahead of the checks so that each early return carries the message, and cleared once the
  // value is accepted. Partida, Perder and Doble do the same.
  error = "demoras lleva [COMANDO:]MS[,MS...]";
  // Zero is allowed and the numbers may repeat or fall, since each one is a delay and not a
  // position.
  auto d = Desde(valor, 0, false);
  if (!d) return false;
  error.clear();
  f.demorasDesde = d->desde;
  f.demoras = std::move(d->lista);
  return true;
}

// "N[,N...]:BYTES:MS[:COMMAND]": the answer frames N (counted from the reply
// to COMMAND, or from the next one) split after BYTES bytes, the rest MS
// late.
bool Partida(const std::string& valor, FallasReloj& f, std::string& error) {
  error = "partida lleva N[,N...]:BYTES:MS[:COMANDO]";
  // "2,5:10:700:0" splits into frames 2 and 5, 10 bytes, 700 ms and the command "0".
  const std::vector<std::string> partes = Partes(valor);
  // The command may be left out, but a colon announcing one must be followed by it: "2:10:700:" is
  // refused.
  if (partes.size() < 3 || partes.size() > 4 || (partes.size() == 4 && partes[3].empty())) return false;
  const auto tramas = Lista(partes[0], 1, true);
  if (!tramas) return false;
  const auto bytes = Entero(partes[1]);
  const auto ms = Entero(partes[2]);
  // Zero passes for both numbers. The limit on BYTES also makes the narrowing to int below exact.
  if (!bytes || *bytes < 0 || *bytes > 1000 || !ms || *ms < 0 || *ms > 1000000) return false;
  // The checks are over here, so a refused value has left f as it was.
  error.clear();
  f.tramasPartidas.assign(tramas->begin(), tramas->end());
  f.bytesPartida = static_cast<int>(*bytes);
  f.demoraPartidaMs = *ms;
  f.partidaDesde = partes.size() == 4 ? partes[3] : "";
  // The numbers count from this setting on, so whatever an earlier one had counted is dropped.
  f.tramasContadas = 0;
  return true;
}

// "[COMMAND:]N[,N...]": the frames numbered N, counted from the reply to
// COMMAND (or from now), lost.
bool Perder(const std::string& valor, FallasReloj& f, std::string& error) {
  error = "perder lleva [COMANDO:]N[,N...]";
  // Frame numbers start at 1 and must rise. "0:4,6" loses frames 4 and 6, counted from the reply
  // to the command "0".
  auto d = Desde(valor, 1, true);
  if (!d) return false;
  error.clear();
  f.perderDesde = d->desde;
  f.perderNumeros.assign(d->lista.begin(), d->lista.end());
  f.perderContadas = 0;
  return true;
}

// "N[,N...][:COMMAND]": the answer frames N (counted from the reply to
// COMMAND, or from the next one) sent twice.
bool Doble(const std::string& valor, FallasReloj& f, std::string& error) {
  error = "doble lleva N[,N...][:COMANDO]";
  // Here the list comes first and the command last, the reverse of Perder, so Desde can't be used.
  // "1,3:B" doubles frames 1 and 3 counted from the reply to "B".
  const size_t dos = valor.find(':');
  const std::string numeros = valor.substr(0, dos);
  const std::string desde = dos == std::string::npos ? "" : valor.substr(dos + 1);
  if (dos != std::string::npos && desde.empty()) return false;
  const auto tramas = Lista(numeros, 1, true);
  if (!tramas) return false;
  error.clear();
  f.tramasDobles.assign(tramas->begin(), tramas->end());
  f.doblesDesde = desde;
  f.doblesContadas = 0;
  return true;
}

}  // namespace

// Faults whose values have a form of their own are tried first, and each returns from its branch;
// those of the form N[:M] are left to the common part at the end. f and fichadas are written only
// after the value has passed its checks, so a refusal changes neither. The text in error counts
// only when the result is false.
bool AplicarFalla(const std::string& texto, FallasReloj& f, PedidoFichadas& fichadas, std::string& error) {
  const size_t igual = texto.find('=');
  // With no equals sign igual is npos and substr gives the whole text. The branches below use the
  // same property for parts that may be left out.
  const std::string nombre = texto.substr(0, igual);
  // Cut at the first equals sign, so the value itself may contain others.
  const std::string valor = igual == std::string::npos ? "" : texto.substr(igual + 1);
  if (nombre == "demoras") return Demoras(valor, f, error);
  if (nombre == "partida") return Partida(valor, f, error);
  if (nombre == "perder") return Perder(valor, f, error);
  if (nombre == "doble") return Doble(valor, f, error);
  if (nombre == "cuenta") {
    // Only the length is checked. The text needn't be a number, so "abcd" passes.
    if (valor.size() != 4) {
      error = "cuenta lleva el texto de la cantidad del estado, cuatro caracteres";
      return false;
    }
    f.cuentaEstado = valor;
    return true;
  }
  if (nombre == "cuenta-tras-borrado") {
    if (valor.size() != 4) {
      error = "cuenta-tras-borrado lleva el texto de la cantidad del estado, cuatro caracteres";
      return false;
    }
    f.cuentaTrasBorrado = valor;
    return true;
  }
  if (nombre == "fichar") {
    // COMMAND[:CARD[:N]]
    const size_t dos = valor.find(':');
    // "0:123:2" gives the command "0", card 123 and the second time; "0" alone gives card 0 and
    // the first time.
    const std::string comando = valor.substr(0, dos);
    const std::string resto = dos == std::string::npos ? "" : valor.substr(dos + 1);
    const size_t otro = resto.find(':');
    // The default applies only when the colon is missing too: "0:" hands Entero an empty text and
    // is refused.
    const auto tarjeta = dos == std::string::npos ? std::optional<int64_t>(0) : Entero(resto.substr(0, otro));
    const auto vez = otro == std::string::npos ? std::optional<int64_t>(1) : Entero(resto.substr(otro + 1));
    if (comando.empty() || !tarjeta || *tarjeta < 0 || !vez || *vez < 1 || *vez > 1000000) {
      error = "fichar lleva COMANDO[:TARJETA[:N]]";
      return false;
    }
    f.ficharTras = comando;
    // A typed 0 and a missing card look the same from here on, so a card numbered 0 can't be asked
    // for.
    f.tarjetaFichada = static_cast<uint64_t>(*tarjeta);
    f.ficharVez = static_cast<int>(*vez);
    return true;
  }
  if (nombre == "anillo-nuevo") {
    // COMMAND[:START[:POINTER]]
    const size_t dos = valor.find(':');
    const std::string resto = dos == std::string::npos ? "" : valor.substr(dos + 1);
    const size_t otro = resto.find(':');
    const std::string inicio = resto.substr(0, otro);
    // An empty start counts as 0, which asks for the default, so "2::B100" can give the pointer
    // alone.
    const auto direccion = inicio.empty() ? std::optional<uint32_t>(0) : NumeroHex(inicio);
    // A pointer that wasn't given and one that can't be read both end up as nullopt; the test on
    // otro below tells them apart and refuses the second.
    const auto puntero = otro == std::string::npos ? std::nullopt : NumeroHex(resto.substr(otro + 1));
    // Both ways of leaving out the command are caught: an empty value, and one that starts with
    // its colon.
    if (dos == 0 || valor.empty() || !direccion || (*direccion != 0 && *direccion != 0xB000 && *direccion != 0xD000) ||
        (otro != std::string::npos && !puntero)) {
      error = "anillo-nuevo lleva COMANDO[:B000|D000[:PUNTERO]]";
      return false;
    }
    f.reubicarTras = valor.substr(0, dos);
    f.inicioReubicado = *direccion;
    f.punteroReubicado = puntero;
    return true;
  }
  if (nombre == "reinicio") {
    // COMMAND[:MS]
    const size_t dos = valor.find(':');
    const auto ms = dos == std::string::npos ? std::optional<int64_t>(0) : Entero(valor.substr(dos + 1));
    // The longest delay, 86400000 ms, is 24 hours.
    if (dos == 0 || valor.empty() || !ms || *ms < 0 || *ms > 86400000) {
      error = "reinicio lleva COMANDO[:MS]";
      return false;
    }
    f.reiniciarTras = valor.substr(0, dos);
    f.demoraReinicioMs = *ms;
    return true;
  }
  if (nombre == "reinicio-anterior") {
    // OPCODE[:N[:perdido|hecho|acusado[:TIMES]]]
    const std::vector<std::string> partes = Partes(valor);
    // Partes yields at least one part, so partes[0] exists even when no value was given, and the
    // length test then refuses it. Asking for four digits also keeps the opcode within uint16_t.
    const auto opcode = partes[0].size() == 4 ? NumeroHex(partes[0]) : std::nullopt;
    // A later part gets its default only when it is absent; an empty one is an error.
    // "1411:2:perdido:3" sets the second packet, Perdido and 3 times, while "1411" alone sets the
    // first packet, Hecho and once.
    const auto vez = partes.size() > 1 ? Entero(partes[1]) : std::optional<int64_t>(1);
    using Bajo = FallasReloj::ReinicioBajoPaquete;
    std::optional<Bajo> bajo = Bajo::Hecho;
    // An unknown word gives nullopt, which the check below refuses, and doesn't fall back to
    // Hecho.
    if (partes.size() > 2)
      bajo = partes[2] == "perdido" ? std::optional<Bajo>(Bajo::Perdido)
             : partes[2] == "hecho" ? std::optional<Bajo>(Bajo::Hecho)
             : partes[2] == "acusado" ? std::optional<Bajo>(Bajo::Acusado)
                                      : std::nullopt;
    const auto veces = partes.size() > 3 ? Entero(partes[3]) : std::optional<int64_t>(1);
    if (!opcode || *opcode == 0 || !vez || *vez < 1 || *vez > 1000000 || !bajo || !veces || *veces < 1 ||
        *veces > 1000000 || partes.size() > 4) {
      error = "reinicio-anterior lleva OPCODE[:N[:perdido|hecho|acusado[:VECES]]]";
      return false;
    }
    f.reiniciarBajoPaquete = static_cast<uint16_t>(*opcode);
    f.reinicioPaqueteVez = static_cast<int>(*vez);
    f.reiniciosBajoPaquete = static_cast<int>(*veces);
    f.bajoPaquete = *bajo;
    return true;
  }
  // Kept apart from the plain form because the common part at the end would read the command as
  // the number of frames. Without a colon the name falls through to that part.
  if (nombre == "silencio" && valor.find(':') != std::string::npos) {
    // COMMAND:N, or COMMAND: alone for a clock that never answers again
    // after it (one gone quiet partway through a list).
    const size_t dos = valor.find(':');
    const std::string cuantas = valor.substr(dos + 1);
    // -1 stands for no limit, as it does in the plain form. It may also be typed, which is why the
    // check below refuses 0 and anything under -1 but lets -1 pass.
    const auto n = cuantas.empty() ? std::optional<int64_t>(-1) : Entero(cuantas);
    if (dos == 0 || !n || *n == 0 || *n < -1 || *n > 1000000) {
      error = "silencio lleva [COMANDO:]N o COMANDO:";
      return false;
    }
    f.silencioDesde = valor.substr(0, dos);
    f.silencio = static_cast<int>(*n);
    return true;
  }
  // Kept apart for the same reason as silencio: "nak=2:5" means five frames after the reply to the
  // command "2", not two frames. Here the number can't be left out.
  if (nombre == "nak" && valor.find(':') != std::string::npos) {
    // COMMAND:N: the N frames after the clock's reply to COMMAND.
    const size_t dos = valor.find(':');
    const auto n = Entero(valor.substr(dos + 1));
    if (dos == 0 || !n || *n < 1 || *n > 1000000) {
      error = "nak lleva [COMANDO:]N";
      return false;
    }
    f.nakDesde = valor.substr(0, dos);
    f.nak = static_cast<int>(*n);
    return true;
  }
  if (nombre == "memoria-borrada") {
    // The whole value is the command, with no further parts, so a colon in it would be taken as
    // part of the command.
    if (valor.empty()) {
      error = "memoria-borrada lleva COMANDO";
      return false;
    }
    f.borrarMemoriaTras = valor;
    return true;
  }
  if (nombre == "rechaza") {
    if (valor.empty()) {
      error = "rechaza lleva COMANDO";
      return false;
    }
    f.rechaza = valor;
    return true;
  }
  // A value given to either of these is ignored.
  if (nombre == "borra-todo" || nombre == "borra-acusadas") {
    (nombre == "borra-todo" ? f.borraTodo : f.borraAcusadas) = true;
    return true;
  }
  // The faults left share the form N[:M]. N is 1 when it isn't given, so "bcc" alone means one
  // reply.
  const size_t dos = valor.find(':');
  const std::string primero = valor.substr(0, dos);
  const std::string segundo = dos == std::string::npos ? "" : valor.substr(dos + 1);
  const auto n = primero.empty() ? std::optional<int64_t>(1) : Entero(primero);
  // The second value (milliseconds, bytes); -1 when not given.
  int64_t m = -1;
  // A second value that can't be read becomes -1, just like a missing one; the check below looks
  // at segundo to tell them apart.
  if (!segundo.empty()) m = Entero(segundo).value_or(-1);
  // This runs before the name is looked at. An unknown fault with a bad value is therefore
  // reported as a bad value, and even a fault that makes no use of N, such as sin-estado, refuses
  // one that isn't a number.
  if (!n || *n < 0 || *n > 1000000 || (!segundo.empty() && m < 0)) {
    error = "valor invalido en la falla \"" + texto + "\"";
    return false;
  }
  const int k = static_cast<int>(*n);
  if (nombre == "nak") {
    f.nak = k;
  } else if (nombre == "silencio") {
    // Looks at the text and not at k, because a missing number has already become 1.
    f.silencio = primero.empty() ? -1 : k;
  } else if (nombre == "ack-tardio") {
    f.ackTardio = k;
    // Without a second value the delay keeps what it had, be it the default or an earlier setting.
    if (m >= 0) f.demoraAckMs = m;
  } else if (nombre == "demora") {
    f.demoraRespuestaMs = *n;
  } else if (nombre == "copia-tarde") {
    f.demoraCopiaMs = *n;
  } else if (nombre == "bcc") {
    f.bccErroneo = k;
  } else if (nombre == "etx") {
    f.etxAdelantado = k;
  } else if (nombre == "corta") {
    f.respuestaCorta = k;
    if (m >= 0) f.bytesFaltantes = static_cast<int>(m);
  } else if (nombre == "cortar-tcp") {
    f.cortarConexion = k;
  } else if (nombre == "udp-ajeno") {
    f.remitenteAjeno = k;
  } else if (nombre == "memoria") {
    f.errorMemoria = true;
  } else if (nombre == "memoria-nw") {
    // The type is kept as text, so its leading zero counts: "1" is refused although it is a valid
    // number.
    if (primero.size() != 2 || !SoloDigitos(primero)) {
      error = "memoria-nw lleva el tipo en dos digitos (01, 02, 03)";
      return false;
    }
    f.errorMemoria = true;
    f.tipoErrorNw = primero;
  } else if (nombre == "sin-estado") {
    f.sinEstado = true;
  } else if (nombre == "de-mas") {
    f.registrosDeMas = k;
  } else if (nombre == "borrado-perdido") {
    f.borradosPerdidos = k;
  } else if (nombre == "perdida") {
    // One frame in every 0 has no meaning. The name without a value gives 1, which passes.
    if (k < 1) {
      error = "perdida lleva N (una trama de cada N) y opcionalmente la semilla";
      return false;
    }
    f.perdidaUnaEn = k;
    if (m >= 0) f.semillaPerdida = static_cast<uint64_t>(m);
  } else if (nombre == "corte-flujo") {
    f.cortarFlujoTras = k;
  } else if (nombre == "fechas-imposibles") {
    // This one and dobles shape the punches made up at the start, not how the clock answers, so
    // they go to fichadas and not to f.
    fichadas.fechasImposibles = k;
  } else if (nombre == "dobles") {
    fichadas.dobles = k;
  } else {
    // Reached by a name that matched nothing above. A new fault needs its branch before this one
    // and its lines in TextoAyuda.
    error = "falla desconocida: \"" + nombre + "\"";
    return false;
  }
  return true;
}

namespace {

// What the reader has built so far, and where the next option applies.
struct Lector {
  OpcionesPrograma o;
  // Points at the last element of o.lineas, or is null before the first line. Growing that vector
  // may move its elements, so NuevaLinea sets the pointer again each time.
  ConfiguracionLinea* linea = nullptr;
  // Null after a new line until that line gets its own --reloj.
  ConfiguracionReloj* reloj = nullptr;
  ConfiguracionModulo* modulo = nullptr;  // a sensor of the clock, or an MH terminal's module
  ConfiguracionModuloAnterior* anterior = nullptr;  // an older-generation sensor of the clock
  std::string error;

  // Returns false so that a handler can refuse with a single return statement.
  bool Fallo(std::string texto) {
    error = std::move(texto);
    return false;
  }
};

enum class Ambito { Programa, Linea, Reloj, Modulo, ModuloAnterior };  // what an option needs before it
// Obligatorio takes the next argument whatever it looks like; Opcional takes it only if esValor
// accepts it.
enum class Valor { Ninguno, Obligatorio, Opcional };

// One row of the option table. Names in the same row share a handler, which tells them apart by
// the name it receives in opcion. The handlers are plain function pointers, so a lambda used here
// can't capture anything and has to work through the Lector.
struct Opcion {
  std::vector<std::string_view> nombres;
  Ambito ambito;
  Valor valor;
  // For an optional value: whether the next argument is this option's.
  bool (*esValor)(const std::string& siguiente);
  // Called after LeerOpciones has checked ambito, so a handler may use the pointer for its part
  // without testing it. One that returns false must have left the reason in l.error, which is what
  // the user gets to see.
  bool (*aplicar)(Lector& l, const std::string& opcion, const std::string& valor);
};

// Opens a line and makes it the one that later options apply to. "DIR:3001" gives the host DIR and
// port 3001, cut at the last colon; "3001" alone keeps the default host of ConfiguracionLinea.
// --pty comes here without a value and skips that part.
bool NuevaLinea(Lector& l, const std::string& opcion, const std::string& valor) {
  ConfiguracionLinea nueva;
  nueva.transporte = opcion == "--tcp" ? Transporte::Tcp : opcion == "--udp" ? Transporte::Udp : Transporte::Pty;
  if (nueva.transporte != Transporte::Pty) {
    // PORT, or ADDRESS:PORT on another loopback address, so that two
    // people on one machine can each have a line on port 3001.
    const size_t dos = valor.rfind(':');
    const std::string puerto = dos == std::string::npos ? valor : valor.substr(dos + 1);
    if (dos != std::string::npos) nueva.anfitrion = valor.substr(0, dos);
    const auto p = Entero(puerto);
    // The host is tested only when there was a colon, so ":3001" is refused while "3001" passes.
    if (!p || *p < 0 || *p > 65535 || (dos != std::string::npos && nueva.anfitrion.empty()))
      return l.Fallo("puerto invalido: " + valor);
    nueva.puerto = static_cast<int>(*p);
  }
  l.o.lineas.push_back(nueva);
  // Taken after push_back, which may move the lines already there. nueva itself is only a local
  // copy and would not do.
  l.linea = &l.o.lineas.back();
  // The new line has no clock yet. Without this, an option such as --fichadas would change a clock
  // of the line before.
  l.reloj = nullptr;
  return true;
}

// Opens a clock on the current line. "VORN:00123" is cut at the first colon into the model name
// and the serial, which stays text so that its zeros are kept.
bool NuevoReloj(Lector& l, const std::string&, const std::string& v) {
  const size_t dos = v.find(':');
  const auto modelo = ModeloDeNombre(v.substr(0, dos));
  const std::string serie = dos == std::string::npos ? "" : v.substr(dos + 1);
  // Without a colon the serial is empty, so a model on its own is refused here too.
  if (!modelo || serie.empty() || serie.size() > 5 || !SoloDigitos(serie))
    return l.Fallo("--reloj lleva MODELO:SERIE, por ejemplo VORN:00123 (\"" + v + "\")");
  ConfiguracionReloj c;
  c.modelo = *modelo;
  c.serie = serie;
  l.linea->relojes.push_back(c);
  l.reloj = &l.linea->relojes.back();
  // A sensor of the clock before must not stay selected, or its options could be changed by
  // arguments meant for this clock.
  l.modulo = nullptr;
  l.anterior = nullptr;
  // An MH terminal comes with its module, so --usuarios and the like may follow --reloj directly,
  // with no --sensor.
  if (c.modelo == Modelo::Mh) {
    l.reloj->modulos.emplace_back();
    l.modulo = &l.reloj->modulos.back();
  }
  return true;
}

// Adds a module to the current clock and selects it. The rule for PX and R57 is tested before the
// general limit of two, so that a second module on one of them gets the message that fits.
bool NuevoSensor(Lector& l, const std::string&, const std::string& v) {
  // A PX or R57 clock has one module, on its own line.
  const bool enLinea = l.reloj->modelo == Modelo::Px || l.reloj->modelo == Modelo::R57;
  if (FamiliaDe(l.reloj->modelo) != Familia::Vorn && !enLinea)
    return l.Fallo("--sensor es para relojes VORN, VRN8, PX y R57");
  if (enLinea && !l.reloj->modulos.empty()) return l.Fallo("un reloj PX o R57 tiene un solo modulo");
  if (l.reloj->modulos.size() >= 2) return l.Fallo("un reloj tiene dos sensores");
  // The two generations exclude each other here and in NuevoSensorAnterior, so the reader never
  // fills both lists of one clock.
  if (!l.reloj->sensoresAnteriores.empty()) return l.Fallo("un reloj tiene sensores de una sola generacion");
  l.anterior = nullptr;
  ConfiguracionModulo m;
  // Numbered by position unless an ID is given: 1 for the first module, 2 for the second.
  m.terminal = static_cast<uint16_t>(l.reloj->modulos.size() + 1);
  if (!v.empty()) {
    const auto id = Entero(v);
    // The range is that of the uint16_t the number is narrowed to.
    if (!id || *id < 0 || *id > 65535) return l.Fallo("--sensor lleva un numero de terminal de 0 a 65535");
    m.terminal = static_cast<uint16_t>(*id);
  }
  l.reloj->modulos.push_back(m);
  // Taken again after push_back, since a second module may make the vector move the first.
  l.modulo = &l.reloj->modulos.back();
  return true;
}

// Adds an older-generation sensor and selects it. It makes no exception for PX and R57 as
// NuevoSensor does, and takes no terminal number.
bool NuevoSensorAnterior(Lector& l, const std::string&, const std::string&) {
  if (FamiliaDe(l.reloj->modelo) != Familia::Vorn) return l.Fallo("--sensor-anterior es para relojes VORN y VRN8");
  if (!l.reloj->modulos.empty()) return l.Fallo("un reloj tiene sensores de una sola generacion");
  if (l.reloj->sensoresAnteriores.size() >= 2) return l.Fallo("un reloj tiene dos sensores");
  l.reloj->sensoresAnteriores.emplace_back();
  l.anterior = &l.reloj->sensoresAnteriores.back();
  // Makes --usuarios and the other module options fail after this one, instead of reaching a
  // module chosen earlier.
  l.modulo = nullptr;
  return true;
}

// Serves five options. --falla-modulo and --veredicto are handled first because their values
// aren't decimal numbers; the other three share one range check.
bool OpcionModulo(Lector& l, const std::string& opcion, const std::string& v) {
  if (opcion == "--falla-modulo") return AplicarFallaModulo(v, l.modulo->fallasIniciales, l.error);
  if (opcion == "--veredicto") {
    const auto f = NumeroHex(v);
    if (!f || *f > 255) return l.Fallo("--veredicto lleva un byte hexadecimal, por ejemplo 6A");
    Colocacion c;
    c.bandera = static_cast<uint8_t>(*f);
    // Added and not replaced, so several --veredicto build up a list in the order typed.
    l.modulo->colocaciones.push_back(c);
    return true;
  }
  const auto n = Entero(v);
  if (!n || *n < 0 || *n > 60000) return l.Fallo(opcion + " lleva un numero: " + v);
  // --usuarios replaces what an earlier one made. The last branch is --otros-eventos by
  // elimination, so another name added to this row of the table would end up there unless it got
  // its own test.
  if (opcion == "--usuarios") l.modulo->usuarios = UsuariosDePrueba(static_cast<int>(*n));
  else if (opcion == "--capacidad") l.modulo->capacidad = static_cast<int>(*n);
  else l.modulo->otrosEventos = static_cast<int>(*n);
  return true;
}

// Serves --fichadas and --semilla. Only --fichadas has an upper limit, tested before the number is
// narrowed to int.
bool Numero(Lector& l, const std::string& opcion, const std::string& v) {
  const auto n = Entero(v);
  if (!n || *n < 0) return l.Fallo(opcion + " lleva un numero: " + v);
  if (opcion == "--fichadas") {
    if (*n > kMaximoFichadasGeneradas)
      return l.Fallo("--fichadas admite hasta " + std::to_string(kMaximoFichadasGeneradas));
    l.reloj->fichadas.cantidad = static_cast<int>(*n);
  } else {
    l.reloj->fichadas.semilla = static_cast<uint32_t>(*n);
  }
  return true;
}

// Every option of the command line, by the part it belongs to.
const std::vector<Opcion>& Opciones() {
  // Built on the first call and kept until the program ends, so the pointers that Buscar hands out
  // stay valid. A name should stand in one row only, because the search stops at the first match.
  // Where a lambda returns an assignment of true, it sets the flag and reports success in one
  // step.
  static const std::vector<Opcion> opciones{
      {{"--ayuda", "-h", "--help"}, Ambito::Programa, Valor::Ninguno, nullptr,
       [](Lector& l, const std::string&, const std::string&) { return l.o.ayuda = true; }},
      {{"--silencioso"}, Ambito::Programa, Valor::Ninguno, nullptr,
       [](Lector& l, const std::string&, const std::string&) { return l.o.silencioso = true; }},
      {{"--tcp", "--udp"}, Ambito::Programa, Valor::Obligatorio, nullptr, NuevaLinea},
      {{"--pty"}, Ambito::Programa, Valor::Ninguno, nullptr, NuevaLinea},
      {{"--sin-guiones"}, Ambito::Linea, Valor::Ninguno, nullptr,
       [](Lector& l, const std::string&, const std::string&) {
         l.linea->atiendeSinSerie = false;
         return true;
       }},
      {{"--velocidad"}, Ambito::Linea, Valor::Obligatorio, nullptr,
       [](Lector& l, const std::string&, const std::string& v) {
         const auto bps = Entero(v);
         if (!bps || *bps < 0) return l.Fallo("velocidad invalida: " + v);
         l.linea->velocidad = static_cast<int>(*bps);
         return true;
       }},
      {{"--modem"}, Ambito::Linea, Valor::Opcional,
       [](const std::string& siguiente) { return Resultado(siguiente).has_value(); },
       [](Lector& l, const std::string&, const std::string& v) {
         if (l.linea->transporte != Transporte::Pty) return l.Fallo("--modem es para lineas --pty");
         // Starts from the modem already set, if there is one, so a second --modem keeps the delay
         // given by an earlier --demora-modem.
         ConfiguracionModem m = l.linea->modem.value_or(ConfiguracionModem{});
         // The dereference holds because v is filled only with a word that esValor, through this
         // same Resultado, has accepted. With no such word v is empty and the result stays as it
         // was.
         if (!v.empty()) m.resultado = *Resultado(v);
         l.linea->modem = m;
         return true;
       }},
      {{"--demora-modem"}, Ambito::Linea, Valor::Obligatorio, nullptr,
       [](Lector& l, const std::string&, const std::string& v) {
         const auto ms = Entero(v);
         // modem is an optional, so it must be known to hold a value before the write below.
         if (!ms || *ms < 0 || !l.linea->modem)
           return l.Fallo("--demora-modem lleva milisegundos y va despues de --modem");
         l.linea->modem->demoraMarcadoMs = *ms;
         return true;
       }},
      {{"--reloj"}, Ambito::Linea, Valor::Obligatorio, nullptr, NuevoReloj},
      {{"--ident"}, Ambito::Reloj, Valor::Obligatorio, nullptr,
       [](Lector& l, const std::string&, const std::string& v) {
         if (v.size() != 2) return l.Fallo("--ident lleva dos caracteres");
         l.reloj->identificacion = v;
         return true;
       }},
      {{"--puntero"}, Ambito::Reloj, Valor::Obligatorio, nullptr,
       [](Lector& l, const std::string&, const std::string& v) {
         const auto p = NumeroHex(v);
         if (!p) return l.Fallo("--puntero lleva una direccion hexadecimal");
         l.reloj->punteroTransmision = *p;
         return true;
       }},
      {{"--fichadas", "--semilla"}, Ambito::Reloj, Valor::Obligatorio, nullptr, Numero},
      {{"--adelanto"}, Ambito::Reloj, Valor::Obligatorio, nullptr,
       [](Lector& l, const std::string&, const std::string& v) {
         const auto n = Entero(v);
         // 31622400 seconds are 366 days of 86400 seconds, so a whole leap year fits in either
         // direction.
         if (!n || *n < -31622400 || *n > 31622400) return l.Fallo("--adelanto lleva segundos (hasta un anio)");
         l.reloj->adelantoSegundos = *n;
         return true;
       }},
      {{"--modulo"}, Ambito::Reloj, Valor::Opcional, [](const std::string& siguiente) { return SoloDigitos(siguiente); },
       [](Lector& l, const std::string&, const std::string& v) {
         // Set with or without a number; serieEnModulo changes only when one is given.
         l.reloj->detrasDeModulo = true;
         if (!v.empty()) l.reloj->serieEnModulo = v;
         return true;
       }},
      {{"--display"}, Ambito::Reloj, Valor::Obligatorio, nullptr,
       [](Lector& l, const std::string&, const std::string& v) {
         const Familia f = FamiliaDe(l.reloj->modelo);
         if (f != Familia::Kora && f != Familia::Vorn) return l.Fallo("--display es para KORA, KORAXL, VORN y VRN8");
         if (v.empty() || v.size() > 20) return l.Fallo("--display lleva un texto de 1 a 20 caracteres");
         l.reloj->textoDisplay = v;
         return true;
       }},
      {{"--anillo-alto"}, Ambito::Reloj, Valor::Ninguno, nullptr,
       [](Lector& l, const std::string&, const std::string&) { return l.reloj->anilloAlto = true; }},
      {{"--anillo-entero"}, Ambito::Reloj, Valor::Ninguno, nullptr,
       [](Lector& l, const std::string&, const std::string&) { return l.reloj->anilloEntero = true; }},
      {{"--anillo-usado"}, Ambito::Reloj, Valor::Ninguno, nullptr,
       [](Lector& l, const std::string&, const std::string&) {
         const Familia f = FamiliaDe(l.reloj->modelo);
         if (f != Familia::Kora && f != Familia::Vorn) return l.Fallo("--anillo-usado es para KORA, KORAXL, VORN y VRN8");
         return l.reloj->anilloUsado = true;
       }},
      {{"--sensor"}, Ambito::Reloj, Valor::Opcional, [](const std::string& siguiente) { return SoloDigitos(siguiente); },
       NuevoSensor},
      {{"--usuarios", "--capacidad", "--veredicto", "--falla-modulo", "--otros-eventos"}, Ambito::Modulo,
       Valor::Obligatorio, nullptr, OpcionModulo},
      {{"--sensor-anterior"}, Ambito::Reloj, Valor::Ninguno, nullptr, NuevoSensorAnterior},
      {{"--personas", "--dedo", "--dedo-resultado", "--falla-anterior"}, Ambito::ModuloAnterior, Valor::Obligatorio,
       nullptr,
       [](Lector& l, const std::string& opcion, const std::string& v) {
         return AplicarOpcionModuloAnterior(opcion, v, *l.anterior, l.error);
       }},
      {{"--falla"}, Ambito::Reloj, Valor::Obligatorio, nullptr,
       [](Lector& l, const std::string&, const std::string& v) {
         // Repeated --falla options write into the same fallasIniciales, so different faults add
         // up on one clock. Those that go to fichadas use fields other than the ones --fichadas
         // and --semilla set, so these options may come in any order.
         return AplicarFalla(v, l.reloj->fallasIniciales, l.reloj->fichadas, l.error);
       }},
  };
  return opciones;
}

// Compares the whole argument, so neither shortened names nor the form --option=value are
// recognised. Returns a pointer into the static table, or null for an unknown name.
const Opcion* Buscar(const std::string& nombre) {
  for (const Opcion& o : Opciones())
    for (std::string_view n : o.nombres)
      if (n == nombre) return &o;
  return nullptr;
}

}  // namespace

// Reads from left to right and stops at the first error, with the reason in error. "--pty --reloj
// VORN:00123 --fichadas 20" opens a line, puts a clock on it and gives that clock 20 punches; with
// --fichadas ahead of --reloj it fails.
std::optional<OpcionesPrograma> LeerOpciones(const std::vector<std::string>& args, std::string& error) {
  Lector l;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const Opcion* o = Buscar(a);
    if (!o) {
      error = "opcion desconocida: " + a;
      return std::nullopt;
    }
    // This test and the three after it are what lets handlers use their pointers unchecked.
    // Options of Ambito::Programa need nothing before them.
    if (o->ambito == Ambito::Linea && !l.linea) {
      error = a + " va despues de --tcp, --udp o --pty";
      return std::nullopt;
    }
    if (o->ambito == Ambito::Reloj && !l.reloj) {
      error = a + " va despues de --reloj";
      return std::nullopt;
    }
    if (o->ambito == Ambito::Modulo && !l.modulo) {
      error = a + " va despues de --sensor o de un --reloj MH";
      return std::nullopt;
    }
    if (o->ambito == Ambito::ModuloAnterior && !l.anterior) {
      error = a + " va despues de --sensor-anterior";
      return std::nullopt;
    }
    std::string valor;
    if (o->valor == Valor::Obligatorio) {
      if (i + 1 >= args.size()) {
        error = a + " necesita un valor";
        return std::nullopt;
      }
      // Moves the index past the value so that it isn't read as an option. Its form isn't looked
      // at, which lets "--adelanto -60" work; it also means that "--fichadas --reloj" takes
      // "--reloj" as the number, and the handler refuses it.
      valor = args[++i];
    } else if (o->valor == Valor::Opcional && i + 1 < args.size() && o->esValor(args[i + 1])) {
      // An argument that esValor refuses is left for the next turn: in "--modem --velocidad 9600"
      // the modem gets no value and --velocidad is read as an option.
      valor = args[++i];
    }
    if (!o->aplicar(l, a, valor)) {
      error = l.error;
      return std::nullopt;
    }
  }
  // Help excuses a missing line or clock, but not a wrong argument, since the whole command line
  // has been read by now.
  if (l.o.ayuda) return l.o;
  if (l.o.lineas.empty()) {
    error = "falta una linea (--tcp PUERTO, --udp PUERTO o --pty) con al menos un --reloj";
    return std::nullopt;
  }
  // Can be tested only at the end, because clocks come after the line they belong to.
  for (const auto& linea : l.o.lineas) {
    if (linea.relojes.empty()) {
      error = "una linea sin relojes: cada --tcp, --udp o --pty necesita al menos un --reloj";
      return std::nullopt;
    }
  }
  return l.o;
}

// Written by hand except for the two module sections, which AyudaModulo and AyudaModuloAnterior
// supply. The defaults it quotes don't follow the code: a change to demoraMarcadoMs or
// kRuidoCadaMs, for example, has to be repeated here for the 8000 and the 200.
std::string TextoAyuda() {
  // These are raw strings, so line breaks and quotes appear as they stand. A closing parenthesis
  // directly followed by a double quote would end the literal, so the text must not contain that
  // pair.
  return R"(vornwin-clocksim: relojes simulados para probar VornWin sin un reloj.

Uso: vornwin-clocksim [--silencioso] LINEA [LINEA...]

Cada LINEA empieza con su transporte y sigue con sus relojes:
  --tcp [DIR:]PUERTO      TCP en 127.0.0.1, o en otra direccion local DIR (127.x.y.z);
                          VornWin usa TCP con el puerto 3001
  --udp [DIR:]PUERTO      UDP en 127.0.0.1, o en DIR
  --pty                   pseudo-terminal: se imprime su ruta, que VornWin abre como puerto serie
  --velocidad BPS         ritmo de la linea (10 bits por byte); sin ella, sin limite
  --modem [RESULTADO]     un modem delante (solo --pty); RESULTADO: conecta (por omision),
                          ocupado, sin-tono, sin-portadora, mudo, ruido (sin resultado: un
                          byte cada 200 ms desde el marcado hasta que cuelga)
  --demora-modem MS       demora de la respuesta al marcado (por omision 8000)
  --sin-guiones           ningun reloj contesta a la direccion "_____" (por omision la
                          contesta el primero, como a un PC que aun no sabe su serie)

Cada reloj:
  --reloj MODELO:SERIE    KORA, KORAXL, VORN, VRN8, PX, R57, PZ, NWC1, NWL1, NWM1, MH (terminal de
                          huellas: sus fichadas son eventos de su modulo, que contesta al numero
                          de la serie)
  --ident XX              primeras dos letras de la identificacion (por omision las del modelo)
  --fichadas N            fichadas inventadas al comenzar
  --semilla N             semilla de las fichadas inventadas
  --modulo [SERIE]        detras de un modulo Ethernet (contesta en 99999); SERIE es la que
                          guarda el modulo, si es otra
  --display TEXTO         KORA, KORAXL, VORN, VRN8: el texto del display en su bloque de
                          parametros (hasta 20 caracteres), para distinguir los de dos relojes
  --anillo-alto           VORN, VRN8: anillo de fichadas en 0xD000
  --anillo-entero         VORN, VRN8: con el puntero de transmision al comienzo del anillo, las
                          fichadas lo llenan hasta su ultimo registro (el puntero de fin queda en
                          0xFFF0); si no, siempre queda un registro libre
  --anillo-usado          KORA, KORAXL, VORN, VRN8: el anillo ya dio una vuelta: su memoria guarda,
                          de punta a punta, los registros de fichadas de hace mas de un ano (ya
                          borradas); las que tiene se escriben encima desde el puntero
  --puntero HEX           donde empiezan las fichadas en el anillo (para probar la vuelta)
  --adelanto SEGUNDOS     la hora del reloj va adelantada (negativo: atrasada) respecto de la del PC
  --falla FALLA           se puede repetir:
      nak=N               NAK a las proximas N tramas
      rechaza=C           NAK a cada trama del comando C, sin hacerlo (un comando que no toma)
      silencio[=[C:]N]    no contesta a las proximas N tramas (sin N: nunca); con C, a las N que
                          siguen a su respuesta al comando C
      ack-tardio=N[:MS]   los proximos N ACK salen tarde (MS, por omision 5000)
      demora=MS           toda respuesta sale MS tarde (ACK, NAK, respuesta, cada registro)
      demoras=[C:]MS[,MS..] desde la respuesta al comando C (o la proxima), cada respuesta
                          sale tarde lo que dice la lista (un reloj que se enlentece un rato)
      bcc=N               N respuestas con caracter de control erroneo
      etx=N               N respuestas con ETX un lugar antes
      corta=N[:BYTES]     N respuestas cortas (faltan BYTES, por omision 3)
      partida=N[,N..]:BYTES:MS[:C]  las respuestas numero N (desde la respuesta al comando C,
                          o la proxima) salen partidas: BYTES bytes a tiempo, el resto MS despues
      perdida=N[:SEMILLA] linea con perdidas: se pierde una trama de cada N (del PC o del reloj)
      perder=[C:]N[,N..]  se pierden las tramas numero N (del reloj y del PC, en orden, desde la
                          respuesta al comando C o desde ya): tras "0", 2k es el registro k y 2k+1
                          el ACK del PC a ese registro
      doble=N[,N..][:C]   las respuestas numero N (desde la respuesta al comando C, o la proxima)
                          salen dos veces, la copia justo detras
      copia-tarde=MS      la copia de cada respuesta doble sale MS despues, como la de una red que
                          entrega una trama dos veces: las respuestas siguientes no la esperan
      cuenta=TEXTO        el estado muestra TEXTO (cuatro caracteres) como cantidad de registros
                          ("9e99", "abcd": no es un numero; "0020": menos de los que tiene)
      cuenta-tras-borrado=TEXTO  el estado que sigue a cada borrado muestra TEXTO como cantidad
      fichar=C[:TARJETA[:N]]  justo despues de contestar al comando C (la N-esima vez, por omision
                          la primera) se ficha en el reloj, a su hora (TARJETA ausente o 0: la
                          tarjeta y el codigo de su ultima fichada, una fichada doble real; si no,
                          codigo 20, E1 en los NW); una tarjeta que el reloj no puede guardar se
                          rechaza al empezar; una vez
      anillo-nuevo=C[:INICIO[:PUNTERO]]  VORN, VRN8: justo despues de contestar al comando C, el
                          anillo se dispone de nuevo desde INICIO (B000 o D000; por omision el
                          otro) con sus fichadas desde PUNTERO (por omision el comienzo); la
                          memoria conserva lo que tenia; una vez
      reinicio=C[:MS]     MS milisegundos (por omision 0) despues de contestar al comando C, ya
                          enviado lo que tenia que enviar, el reloj se reinicia: cae su conexion
                          TCP y deja de pasar la linea al sensor; conserva memoria, fichadas y
                          modulos; una vez
      reinicio-anterior=OPCODE[:N[:perdido|hecho|acusado]]  VORN: bajo el N-esimo paquete (por
                          omision el primero) del opcode OPCODE (hex, 1411) que pasa a su modulo
                          anterior, el reloj se reinicia como con reinicio: el paquete se pierde
                          (perdido), o el modulo lo toma y lo hace y no sale nada de su respuesta
                          (hecho, por omision), o sale solo su acuse (acusado); una vez
      memoria-borrada=C   KORA, KORAXL, VORN, VRN8: justo despues de contestar al comando C, su
                          memoria de fichadas queda borrada: el anillo en ceros, sus punteros al
                          comienzo, las fichadas que tenia perdidas; una vez
      borra-todo          el borrado "2" quita todas las fichadas, aun las no anunciadas
      borra-acusadas      el borrado "2" quita solo las fichadas cuyo registro de la ultima bajada
                          (o cuyos bytes del anillo) el PC acuso, desde la primera
      borrado-perdido[=N] las proximas N ordenes de borrado "2" se pierden en la linea: el reloj no
                          las ve, no borra ni contesta
      cortar-tcp=N        las proximas N tramas cortan la conexion TCP
      udp-ajeno=N         las proximas N respuestas salen de otro puerto UDP
      memoria             el estado informa error de memoria
      memoria-nw=TT       NW: error de memoria del tipo TT (01, 02, 03)
      sin-estado          no contesta al comando de estado "B"
      corte-flujo=N       la proxima bajada de fichadas se corta tras N registros
      de-mas=N            cada bajada de fichadas envia N registros mas que los anunciados
      fechas-imposibles=N N de las fichadas inventadas con fechas que no existen
      dobles=N            N de las fichadas inventadas hechas dos veces (la misma tarjeta en el
                          mismo minuto)
  --sensor [ID]           VORN, VRN8: un modulo de huellas en el sensor 1 (el segundo --sensor, en el
                          2), alcanzado cuando el reloj le pasa la linea; ID su numero de terminal
                          (por omision 1 y 2)
  --otros-eventos N       MH: N eventos que no son fichadas (codigo 7) entre las inventadas
  --sensor-anterior       VORN, VRN8: un modulo de huellas de la generacion anterior en el sensor 1
                          (el segundo, en el 2); el reloj necesita la opcion 131072 en VornWin

Cada modulo (tras --sensor o un --reloj MH):
)" + AyudaModulo() + R"(
Cada modulo de la generacion anterior (tras --sensor-anterior):
)" + AyudaModuloAnterior() + R"(
Ejemplo: vornwin-clocksim --tcp 3001 --reloj VORN:00123 --fichadas 20 --reloj KORA:00124
Termina con Ctrl+C.
)";
}

}  // namespace vw::sim
