#include "config/ethernet_programmer.h"

#include "config/editor_texts.h"
#include "platform/cp1252.h"
#include "platform/runtime.h"

namespace vw {

namespace t = texto_config;

namespace {

// Seconds the window lets a started program run before it goes on.
constexpr double kSegundosPrograma = 1.0;
// Longest wait for a ping of one request answered within 5 s.
constexpr int64_t kLimitePingMs = 10000;

std::string Reemplazar(std::string texto, const std::string& a, const std::string& b) {
  if (auto p = texto.find("%1"); p != std::string::npos) texto.replace(p, 2, a);
  if (auto p = texto.find("%2"); p != std::string::npos) texto.replace(p, 2, b);
  return texto;
}

std::string Unido(const std::vector<std::string>& argv) {
  std::string s;
  for (const auto& a : argv) s += (s.empty() ? "" : " ") + a;
  return s;
}

struct Corrida {
  bool ok = false;
  std::string mensaje;
  EstadoProceso estado;
};

std::string MotivoFin(int codigo) {
  if (codigo == kCodigoNoEncontrado) return "no se encuentra el programa";
  if (codigo == kCodigoNoEjecutable) return "no puede ejecutarse";
  return "termin\xF3 con el estado " + std::to_string(codigo) + " (\xBF" "faltan permisos?)";
}

// Starts the program and lets it run `segundos`; a program still running
// then is left to itself. Ended with a failure: said.
Corrida Lanzar(ServiciosModulo& s, const std::vector<std::string>& argv, double segundos) {
  Corrida c;
  const Lanzamiento l = s.procesos.LanzarArgumentos(argv);
  if (!l.ok) {
    c.mensaje = Reemplazar(t::TextoPropio(t::Propio::ProgramaNoArranca, s.idioma), Unido(argv), l.motivo);
    return c;
  }
  Esperar(s.tiempo, s.bomba, s.espera, segundos);
  c.estado = s.procesos.Estado(l.id);
  if (!c.estado.corriendo && c.estado.codigo != 0) {
    c.mensaje = Reemplazar(t::TextoPropio(t::Propio::ProgramaNoArranca, s.idioma), Unido(argv),
                           MotivoFin(c.estado.codigo));
    return c;
  }
  c.ok = true;
  return c;
}

// Starts the program and waits for its end (windows alive), at most
// `limiteMs`; a program that has not ended by then counts as failed.
Corrida Esperado(ServiciosModulo& s, const std::vector<std::string>& argv, int64_t limiteMs) {
  Corrida c;
  const Lanzamiento l = s.procesos.LanzarArgumentos(argv);
  if (!l.ok) {
    c.mensaje = Reemplazar(t::TextoPropio(t::Propio::ProgramaNoArranca, s.idioma), Unido(argv), l.motivo);
    return c;
  }
  const int64_t inicio = s.tiempo.Milisegundos();
  c.estado = s.procesos.Estado(l.id);
  while (c.estado.corriendo && s.tiempo.Milisegundos() - inicio < limiteMs) {
    Esperar(s.tiempo, s.bomba, s.espera, 0.05);
    c.estado = s.procesos.Estado(l.id);
  }
  if (c.estado.codigo == kCodigoNoEncontrado || c.estado.codigo == kCodigoNoEjecutable)
    c.mensaje = Reemplazar(t::TextoPropio(t::Propio::ProgramaNoArranca, s.idioma), Unido(argv),
                           MotivoFin(c.estado.codigo));
  c.ok = !c.estado.corriendo && c.estado.codigo == 0;
  return c;
}

bool AlgunoVacio(const DatosModulo& d) {
  for (const auto& m : d.mac)
    if (Trim(m).empty()) return true;
  for (const auto& b : d.ip)
    if (Trim(b).empty()) return true;
  return false;
}

}  // namespace

AvisoModulo ProgramarModulo(ServiciosModulo& s, DatosModulo& d, const AvisoEstado& estado) {
  estado(EstadoModulo::Programando);
  // Every way out before the test says on the result line that the module
  // was not programmed, and why in the message.
  auto noProgramado = [&](std::string mensaje) {
    estado(EstadoModulo::NoProgramado);
    return AvisoModulo{false, std::move(mensaje)};
  };
  for (auto& m : d.mac) m = UCase(m);
  if (AlgunoVacio(d)) return noProgramado(t::TextoPropio(t::Propio::FaltanDatos, s.idioma));
  for (auto& m : d.mac) m = MacAlSalir(m);
  if (std::string m = ValidarModulo(d, s.idioma); !m.empty()) return noProgramado(m);

  const std::string modulo = Direccion(d.ip);
  const std::string propia = DireccionPropia(s.direccionesLocales, d.ip);
  bool conRuta = false;
  if (!propia.empty()) {
    if (Corrida c = Lanzar(s, ComandoRutaAgregar(s.programas, modulo, propia), kSegundosPrograma); !c.ok)
      return noProgramado(c.mensaje);
    conRuta = true;
  }
  const Corrida difusion = Lanzar(s, ComandoDifusion(s.programas, CadenaProgramacion(d)), kSegundosPrograma);
  // The route to the module is the run's own: it goes whatever the
  // broadcast program did.
  std::string sinQuitar;
  if (conRuta) {
    if (Corrida c = Lanzar(s, ComandoRutaQuitar(s.programas, modulo), kSegundosPrograma); !c.ok)
      sinQuitar = c.mensaje;
  }
  if (!difusion.ok) return noProgramado(difusion.mensaje + (sinQuitar.empty() ? "" : "\r\n" + sinQuitar));
  estado(EstadoModulo::Aguarde);
  AvisoModulo r = ProbarModulo(s, d, estado);
  if (!sinQuitar.empty()) r.mensaje = sinQuitar + (r.mensaje.empty() ? "" : "\r\n" + r.mensaje);
  return r;
}

AvisoModulo ProbarModulo(ServiciosModulo& s, DatosModulo& d, const AvisoEstado& estado) {
  for (auto& m : d.mac) m = Right("00" + Trim(m), 2);
  for (auto& b : d.ip) b = IpNormalizada(b);
  if (std::string m = ValidarDireccion(d.ip, s.idioma); !m.empty()) return {false, m};
  estado(EstadoModulo::Probando);
  const Corrida c = Esperado(s, ComandoPrueba(s.programas, Direccion(d.ip)), kLimitePingMs);
  estado(c.ok ? EstadoModulo::Lograda : EstadoModulo::NoLograda);
  return {c.ok, c.mensaje};
}

PingVisible IniciarPing(ServiciosModulo& s, const DatosModulo& d) {
  PingVisible p;
  if (d.ip[0].empty()) return p;
  if (std::string m = ValidarDireccion(d.ip, s.idioma); !m.empty()) {
    p.mensaje = m;
    return p;
  }
  const auto argv = ComandoPing(s.programas, Direccion(d.ip));
  p.comando = Unido(argv);
  const Lanzamiento l = s.procesos.LanzarConSalida(argv);
  if (!l.ok) {
    p.mensaje = Reemplazar(t::TextoPropio(t::Propio::ProgramaNoArranca, s.idioma), p.comando, l.motivo);
    return p;
  }
  p.iniciado = true;
  p.id = l.id;
  return p;
}

}  // namespace vw
