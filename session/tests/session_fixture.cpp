#include "session/tests/session_fixture.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "config/clocks_file.h"
#include "platform/text_file.h"
#include "tools/clocksim/loopback.h"
#include "punches/first_last_filter.h"
#include "session/session_report.h"

namespace vw {

void VistaSesionGrabada::Estado(const std::string& t) {
  if (alTexto) alTexto(t);
  if (!t.empty()) estados.push_back(t);
}

void VistaSesionGrabada::Archivo(const std::string& t) {
  if (alTexto) alTexto(t);
  if (!t.empty()) archivos.push_back(t);
}

void VistaSesionGrabada::Accion(const std::string& t) {
  if (alTexto) alTexto(t);
  if (!t.empty()) acciones.push_back(t);
}

bool LineaObservada::Escribir(std::string_view bytes) {
  // About 60 ms of real time for the answer, however fast the fake clock runs.
  presupuesto_ = 400;
  return LineaEnvuelta::Escribir(bytes);
}

std::unique_ptr<Linea> FabricaObservada::Observar(std::unique_ptr<Linea> l) {
  presupuesto_ = 400;
  if (!l) return l;
  return std::make_unique<LineaObservada>(std::move(l), presupuesto_);
}

std::unique_ptr<Linea> FabricaObservada::AbrirSerie(int puerto, int velocidad, ErrorLinea& error) {
  return Observar(sistema_.AbrirSerie(puerto, velocidad, error));
}

std::unique_ptr<Linea> FabricaObservada::ConectarTcp(const std::string& host, int puerto,
                                                     ErrorLinea& error) {
  return Observar(sistema_.ConectarTcp(host, puerto, error));
}

std::unique_ptr<Linea> FabricaObservada::AbrirUdp(const std::string& host, int puerto,
                                                  AvisoDescarte aviso, ErrorLinea& error) {
  return Observar(sistema_.AbrirUdp(host, puerto, std::move(aviso), error));
}

SesionPrueba::SesionPrueba(Via v) : via(v) {
  CargarTextosFijos(textos);
  CargarEspanol(textos);
  ep.tiempo.FijarFechaHora(FechaHora{2024, 6, 15, 10, 0, 0});
  ajustes.RTimerRS = 2;
  ajustes.RTimerIP = 3;
  ajustes.DirectorioACU = "ACU\\";
  config.ArchivoConfiguracion = ep.temporal.Ruta() / "VornW.cfg";
  servicios.escritor.DejarPrimeraYUltima = DejarPrimeraYUltima;
  servicios.AgregarFalla = [this](const std::string& l) { fallasAgregadas.push_back(l); };
  sim.FijarBitacora([this](const std::string& t) { bitacora.push_back(t); });
  ep.bomba.Fijar([this] {
    sim.Procesar();
    // The kernel moves bytes of a pseudo-terminal or a socket on its own
    // schedule; after each write a short real pause per step gives it room
    // on a busy machine. Once the budget is spent a timeout runs at full
    // speed on the fake clock.
    if (via != Via::Memoria && presupuestoReal > 0) {
      --presupuestoReal;
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    if (alBombear) alBombear();
  });
}

SesionPrueba::~SesionPrueba() {
  // The lines go before the simulator they point at.
  estado.lineas.Comm1.reset();
  for (auto& l : estado.lineas.Red1) l.reset();
}

void SesionPrueba::Relojes(std::vector<RelojDePrueba> relojes, const std::string& formato) {
  sim::ConfiguracionLinea c;
  for (const auto& r : relojes) c.relojes.push_back(r.c);
  sim::LineaAbierta abierta;
  switch (via) {
    case Via::Memoria:
      c.transporte = sim::Transporte::Memoria;
      abierta = sim.AgregarLinea(c);
      break;
    case Via::Pty:
      c.transporte = sim::Transporte::Pty;
      abierta = sim.AgregarLinea(c);
      break;
    case Via::Tcp:
      // The link speaks TCP to an address holding ":3001": port 3001 on a
      // loopback address of this test's own, another one if it is taken.
      c.transporte = sim::Transporte::Tcp;
      c.puerto = 3001;
      for (int vuelta = 0; vuelta < 20 && !abierta.ok; ++vuelta) {
        c.anfitrion = sim::DireccionLoopbackPropia();
        abierta = sim.AgregarLinea(c);
      }
      break;
    case Via::Udp:
      // Any other port is UDP: a free one on a loopback address of its own.
      c.transporte = sim::Transporte::Udp;
      c.anfitrion = sim::DireccionLoopbackPropia();
      abierta = sim.AgregarLinea(c);
      break;
  }
  if (!abierta.ok) throw std::runtime_error("simulador: " + abierta.error);
  linea = abierta.indice;
  if (via == Via::Memoria) {
    fabrica = std::make_unique<sim::FabricaHaciaSimulador>(sim, linea);
  } else {
    AjustesLineas a;
    if (via == Via::Pty) a.dispositivos[1] = sim.RutaPty(linea);
    fabrica = std::make_unique<FabricaObservada>(a, presupuestoReal);
  }
  UsarFabrica(std::move(fabrica));
  int i = 0;
  for (const auto& r : relojes) {
    ++i;
    for (const auto& f : r.fichadas)
      if (!sim.AgregarFichada(r.c.serie, f)) throw std::runtime_error("fichada no aceptada");
    ConfiguracionReloj reg = ConfiguracionNueva();
    reg[campo::NumeroSerie] = r.c.serie;
    reg[campo::ArchivoRegistraciones] = "VORN.TXT";
    reg[campo::Ubicacion] = r.c.detrasDeModulo ? "Planta /MODULO" : "Planta";
    if (!formato.empty()) reg[campo::FormatoRegistro] = formato;
    if (via == Via::Tcp || via == Via::Udp) {
      reg[campo::Puerto] = "IP";
      reg[campo::Telefono] = c.anfitrion + ":" + (via == Via::Tcp ? "3001" : std::to_string(sim.Puerto(linea)));
    }
    config.ConfiguracionArchivo[i] = reg;
    config.Configuracion[i] = reg;
  }
  config.CantConfig = i;
}

int SesionPrueba::OtraLineaTcp(const std::vector<sim::ConfiguracionReloj>& relojes, std::string& anfitrion) {
  sim::ConfiguracionLinea c;
  c.transporte = sim::Transporte::Tcp;
  c.puerto = 3001;
  c.relojes = relojes;
  sim::LineaAbierta abierta;
  for (int vuelta = 0; vuelta < 20 && !abierta.ok; ++vuelta) {
    c.anfitrion = sim::DireccionLoopbackPropia();
    abierta = sim.AgregarLinea(c);
  }
  if (!abierta.ok) throw std::runtime_error("simulador: " + abierta.error);
  anfitrion = c.anfitrion;
  return abierta.indice;
}

void SesionPrueba::UsarFabrica(std::unique_ptr<FabricaLineas> f) {
  fabrica = std::move(f);
  enlace = std::make_unique<Enlace>(Enlace{ep.entorno, textos, config, ajustes, estado, espera,
                                           *fabrica, vistaEnlace, interruptores});
}

ResultadoEquipo SesionPrueba::Comunicar(int indice) {
  ContextoSesion cx{*enlace, sesion, vista, escritor, servicios, cancelar};
  return ComunicarConEquipo(cx, indice);
}

sim::DatosReloj SesionPrueba::Datos(const std::string& serie) {
  auto d = sim.Datos(serie);
  if (!d) throw std::runtime_error("reloj desconocido " + serie);
  return *d;
}

bool SesionPrueba::RecibioComando(const std::string& serie, const std::string& comando) {
  for (const auto& c : Datos(serie).comandos)
    if (c.texto == comando) return true;
  return false;
}

int SesionPrueba::ContarComandos(const std::string& serie, const std::string& prefijo) {
  int n = 0;
  for (const auto& c : Datos(serie).comandos)
    if (c.texto.rfind(prefijo, 0) == 0) ++n;
  return n;
}

std::vector<std::string> SesionPrueba::Lineas(const std::string& nombre) const {
  auto l = LeerLineas(ep.temporal.Ruta() / nombre);
  return l ? *l : std::vector<std::string>{};
}

std::vector<std::string> FallasDelReporte(SesionPrueba& p, const ResultadoEquipo& r, const std::string& serie,
                                          std::vector<std::string>* reporte) {
  DatosReporteReloj datos;
  datos.ComunicacionOk = r.ok;
  datos.Address = serie;
  datos.Ubicacion = "Planta";
  datos.avisos = r.avisos;
  std::vector<std::string> lineas;
  const ResultadoBloque bloque = GenerarReporte(p.ep.entorno, p.textos, datos, lineas);
  if (reporte != nullptr) *reporte = lineas;
  return bloque.avisosFallas;
}

sim::Fichada Fichada(uint64_t tarjeta, int anio, int mes, int dia, int hora, int minuto,
                     const std::string& codigo) {
  sim::Fichada f;
  f.tarjeta = tarjeta;
  f.anio = anio;
  f.mes = mes;
  f.dia = dia;
  f.hora = hora;
  f.minuto = minuto;
  f.codigo = codigo;
  return f;
}

RelojDePrueba Reloj(sim::Modelo modelo, const std::string& serie, std::vector<sim::Fichada> fichadas) {
  RelojDePrueba r;
  r.c.modelo = modelo;
  r.c.serie = serie;
  r.fichadas = std::move(fichadas);
  return r;
}

}  // namespace vw
