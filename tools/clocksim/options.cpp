#include "tools/clocksim/options.h"

#include <charconv>

#include "tools/clocksim/hex.h"

namespace vw::sim {
namespace {

std::optional<int64_t> Entero(const std::string& texto) {
  int64_t n = 0;
  const auto [p, ec] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
  if (ec != std::errc() || p != texto.data() + texto.size()) return std::nullopt;
  return n;
}

std::optional<ResultadoMarcado> Resultado(const std::string& t) {
  if (t == "conecta") return ResultadoMarcado::Conecta;
  if (t == "ocupado") return ResultadoMarcado::Ocupado;
  if (t == "sin-tono") return ResultadoMarcado::SinTono;
  if (t == "sin-portadora") return ResultadoMarcado::SinPortadora;
  if (t == "mudo") return ResultadoMarcado::Mudo;
  return std::nullopt;
}

}  // namespace

bool AplicarFalla(const std::string& texto, FallasReloj& f, PedidoFichadas& fichadas, std::string& error) {
  const size_t igual = texto.find('=');
  const std::string nombre = texto.substr(0, igual);
  const std::string valor = igual == std::string::npos ? "" : texto.substr(igual + 1);
  const size_t dos = valor.find(':');
  const std::string primero = valor.substr(0, dos);
  const std::string segundo = dos == std::string::npos ? "" : valor.substr(dos + 1);
  const auto n = primero.empty() ? std::optional<int64_t>(1) : Entero(primero);
  // The second value (milliseconds, bytes); -1 when not given.
  int64_t m = -1;
  if (!segundo.empty()) m = Entero(segundo).value_or(-1);
  if (!n || *n < 0 || *n > 1000000 || (!segundo.empty() && m < 0)) {
    error = "valor invalido en la falla \"" + texto + "\"";
    return false;
  }
  const int k = static_cast<int>(*n);
  if (nombre == "nak") {
    f.nak = k;
  } else if (nombre == "silencio") {
    f.silencio = primero.empty() ? -1 : k;
  } else if (nombre == "ack-tardio") {
    f.ackTardio = k;
    if (m >= 0) f.demoraAckMs = m;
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
    if (primero.size() != 2 || !SoloDigitos(primero)) {
      error = "memoria-nw lleva el tipo en dos digitos (01, 02, 03)";
      return false;
    }
    f.errorMemoria = true;
    f.tipoErrorNw = primero;
  } else if (nombre == "corte-flujo") {
    f.cortarFlujoTras = k;
  } else if (nombre == "fechas-imposibles") {
    fichadas.fechasImposibles = k;
  } else {
    error = "falla desconocida: \"" + nombre + "\"";
    return false;
  }
  return true;
}

std::optional<OpcionesPrograma> LeerOpciones(const std::vector<std::string>& args, std::string& error) {
  OpcionesPrograma o;
  ConfiguracionLinea* linea = nullptr;
  ConfiguracionReloj* reloj = nullptr;

  auto valor = [&](size_t& i, const std::string& opcion) -> std::optional<std::string> {
    if (i + 1 >= args.size()) {
      error = opcion + " necesita un valor";
      return std::nullopt;
    }
    return args[++i];
  };
  auto necesitaLinea = [&](const std::string& opcion) {
    if (!linea) error = opcion + " va despues de --tcp, --udp o --pty";
    return linea != nullptr;
  };
  auto necesitaReloj = [&](const std::string& opcion) {
    if (!reloj) error = opcion + " va despues de --reloj";
    return reloj != nullptr;
  };

  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--ayuda" || a == "-h" || a == "--help") {
      o.ayuda = true;
    } else if (a == "--silencioso") {
      o.silencioso = true;
    } else if (a == "--tcp" || a == "--udp" || a == "--pty") {
      ConfiguracionLinea nueva;
      nueva.transporte = a == "--tcp" ? Transporte::Tcp : a == "--udp" ? Transporte::Udp : Transporte::Pty;
      if (a != "--pty") {
        const auto v = valor(i, a);
        if (!v) return std::nullopt;
        const auto p = Entero(*v);
        if (!p || *p < 0 || *p > 65535) {
          error = "puerto invalido: " + *v;
          return std::nullopt;
        }
        nueva.puerto = static_cast<int>(*p);
      }
      o.lineas.push_back(nueva);
      linea = &o.lineas.back();
      reloj = nullptr;
    } else if (a == "--velocidad") {
      if (!necesitaLinea(a)) return std::nullopt;
      const auto v = valor(i, a);
      const auto bps = v ? Entero(*v) : std::nullopt;
      if (!bps || *bps < 0) {
        if (v) error = "velocidad invalida: " + *v;
        return std::nullopt;
      }
      linea->velocidad = static_cast<int>(*bps);
    } else if (a == "--modem") {
      if (!necesitaLinea(a)) return std::nullopt;
      if (linea->transporte != Transporte::Pty) {
        error = "--modem es para lineas --pty";
        return std::nullopt;
      }
      ConfiguracionModem m = linea->modem.value_or(ConfiguracionModem{});
      if (i + 1 < args.size() && Resultado(args[i + 1])) m.resultado = *Resultado(args[++i]);
      linea->modem = m;
    } else if (a == "--demora-modem") {
      if (!necesitaLinea(a)) return std::nullopt;
      const auto v = valor(i, a);
      const auto ms = v ? Entero(*v) : std::nullopt;
      if (!ms || *ms < 0 || !linea->modem) {
        if (v) error = "--demora-modem lleva milisegundos y va despues de --modem";
        return std::nullopt;
      }
      linea->modem->demoraMarcadoMs = *ms;
    } else if (a == "--reloj") {
      if (!necesitaLinea(a)) return std::nullopt;
      const auto v = valor(i, a);
      if (!v) return std::nullopt;
      const size_t dos = v->find(':');
      const auto modelo = ModeloDeNombre(v->substr(0, dos));
      const std::string serie = dos == std::string::npos ? "" : v->substr(dos + 1);
      if (!modelo || serie.empty() || serie.size() > 5 || !SoloDigitos(serie)) {
        error = "--reloj lleva MODELO:SERIE, por ejemplo VORN:00123 (\"" + *v + "\")";
        return std::nullopt;
      }
      ConfiguracionReloj c;
      c.modelo = *modelo;
      c.serie = serie;
      linea->relojes.push_back(c);
      reloj = &linea->relojes.back();
    } else if (a == "--ident" || a == "--fichadas" || a == "--semilla" || a == "--puntero") {
      if (!necesitaReloj(a)) return std::nullopt;
      const auto v = valor(i, a);
      if (!v) return std::nullopt;
      if (a == "--ident") {
        if (v->size() != 2) {
          error = "--ident lleva dos caracteres";
          return std::nullopt;
        }
        reloj->identificacion = *v;
      } else if (a == "--puntero") {
        const auto p = NumeroHex(*v);
        if (!p) {
          error = "--puntero lleva una direccion hexadecimal";
          return std::nullopt;
        }
        reloj->punteroTransmision = *p;
      } else {
        const auto n = Entero(*v);
        if (!n || *n < 0) {
          error = a + " lleva un numero: " + *v;
          return std::nullopt;
        }
        if (a == "--fichadas") {
          if (*n > kMaximoFichadasGeneradas) {
            error = "--fichadas admite hasta " + std::to_string(kMaximoFichadasGeneradas);
            return std::nullopt;
          }
          reloj->fichadas.cantidad = static_cast<int>(*n);
        } else {
          reloj->fichadas.semilla = static_cast<uint32_t>(*n);
        }
      }
    } else if (a == "--modulo") {
      if (!necesitaReloj(a)) return std::nullopt;
      reloj->detrasDeModulo = true;
      if (i + 1 < args.size() && SoloDigitos(args[i + 1])) reloj->serieEnModulo = args[++i];
    } else if (a == "--anillo-alto") {
      if (!necesitaReloj(a)) return std::nullopt;
      reloj->anilloAlto = true;
    } else if (a == "--falla") {
      if (!necesitaReloj(a)) return std::nullopt;
      const auto v = valor(i, a);
      if (!v || !AplicarFalla(*v, reloj->fallasIniciales, reloj->fichadas, error)) return std::nullopt;
    } else {
      error = "opcion desconocida: " + a;
      return std::nullopt;
    }
  }
  if (o.ayuda) return o;
  if (o.lineas.empty()) {
    error = "falta una linea (--tcp PUERTO, --udp PUERTO o --pty) con al menos un --reloj";
    return std::nullopt;
  }
  for (const auto& l : o.lineas) {
    if (l.relojes.empty()) {
      error = "una linea sin relojes: cada --tcp, --udp o --pty necesita al menos un --reloj";
      return std::nullopt;
    }
  }
  return o;
}

std::string TextoAyuda() {
  return R"(vornwin-clocksim: relojes simulados para probar VornWin sin un reloj.

Uso: vornwin-clocksim [--silencioso] LINEA [LINEA...]

Cada LINEA empieza con su transporte y sigue con sus relojes:
  --tcp PUERTO            TCP en 127.0.0.1 (VornWin usa TCP con el puerto 3001)
  --udp PUERTO            UDP en 127.0.0.1
  --pty                   pseudo-terminal: se imprime su ruta, que VornWin abre como puerto serie
  --velocidad BPS         ritmo de la linea (10 bits por byte); sin ella, sin limite
  --modem [RESULTADO]     un modem delante (solo --pty); RESULTADO: conecta (por omision),
                          ocupado, sin-tono, sin-portadora, mudo
  --demora-modem MS       demora de la respuesta al marcado (por omision 8000)

Cada reloj:
  --reloj MODELO:SERIE    KORA, KORAXL, VORN, VRN8, PX, R57, PZ, NWC1, NWL1, NWM1
  --ident XX              primeras dos letras de la identificacion (por omision las del modelo)
  --fichadas N            fichadas inventadas al comenzar
  --semilla N             semilla de las fichadas inventadas
  --modulo [SERIE]        detras de un modulo Ethernet (contesta en 99999); SERIE es la que
                          guarda el modulo, si es otra
  --anillo-alto           VORN, VRN8: anillo de fichadas en 0xD000
  --puntero HEX           donde empiezan las fichadas en el anillo (para probar la vuelta)
  --falla FALLA           se puede repetir:
      nak=N               NAK a las proximas N tramas
      silencio[=N]        no contesta (sin N: nunca)
      ack-tardio=N[:MS]   los proximos N ACK salen tarde (MS, por omision 5000)
      bcc=N               N respuestas con caracter de control erroneo
      etx=N               N respuestas con ETX un lugar antes
      corta=N[:BYTES]     N respuestas cortas (faltan BYTES, por omision 3)
      cortar-tcp=N        las proximas N tramas cortan la conexion TCP
      udp-ajeno=N         las proximas N respuestas salen de otro puerto UDP
      memoria             el estado informa error de memoria
      memoria-nw=TT       NW: error de memoria del tipo TT (01, 02, 03)
      corte-flujo=N       la proxima bajada de fichadas se corta tras N registros
      fechas-imposibles=N N de las fichadas inventadas con fechas que no existen

Ejemplo: vornwin-clocksim --tcp 3001 --reloj VORN:00123 --fichadas 20 --reloj KORA:00124
Termina con Ctrl+C.
)";
}

}  // namespace vw::sim
