/*
 * Runs a whole communication session against simulated clocks on one thread. The constructor hooks
 * the event pump, so each step moves the simulator, waits until bytes in flight have landed, then
 * calls the test's hook. Relojes opens a simulator line, picks the matching line factory and fills
 * the clock records; Comunicar then needs the enlace that this built. On a real transport the
 * factory wraps each line to count bytes at the program's end, and EsperarTransito compares those
 * counts with the simulator's to know when the system has delivered everything.
 */
#include "session/tests/session_fixture.h"

#include <utime.h>

#include <chrono>
#include <ctime>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "config/clocks_file.h"
#include "platform/text_file.h"
#include "punches/first_last_filter.h"
#include "session/session_report.h"

namespace vw {

// An empty text reaches alTexto but leaves no entry, so the recorded list does not show when a
// text was cleared. Archivo and Accion follow the same rule.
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

// The set is held by reference and the destructor erases from it, so the factory that owns it must
// outlive the line.
LineaObservada::LineaObservada(std::unique_ptr<Linea> l, std::set<LineaObservada*>& vivas,
                               std::shared_ptr<CuentaPc> cuenta, std::function<int()> generacion)
    : LineaEnvuelta(std::move(l)), vivas_(vivas), cuenta_(std::move(cuenta)), generacion_(std::move(generacion)) {
  vivas_.insert(this);
}

LineaObservada::~LineaObservada() {
  Soltar();
  vivas_.erase(this);
}

// Runs from Cerrar and again from the destructor; soltada_ keeps the waiting bytes from being
// counted twice. With 10 bytes sent, 4 read and 6 waiting, tomados ends at 10. Without this the
// serial count, shared across reopenings, would look 6 bytes short on the next line.
void LineaObservada::Soltar() {
  if (soltada_) return;
  // What waits here goes with the line.
  cuenta_->tomados += LineaEnvuelta::BytesEsperando();
  soltada_ = true;
}

// The count comes first, while the inner line can still tell how many bytes wait.
void LineaObservada::Cerrar() {
  Soltar();
  LineaEnvuelta::Cerrar();
}

// The generation is taken once, before the first write goes out, and is used up even if that write
// fails.
bool LineaObservada::Escribir(std::string_view bytes) {
  if (generacion_) {
    cuenta_->generacion = generacion_();
    generacion_ = nullptr;
  }
  // A successful write counts in full, a failed one not at all.
  const bool ok = LineaEnvuelta::Escribir(bytes);
  if (ok) cuenta_->escritos += bytes.size();
  return ok;
}

std::string LineaObservada::Leer(std::size_t maximo) {
  std::string r = LineaEnvuelta::Leer(maximo);
  cuenta_->tomados += r.size();
  return r;
}

// Discarded bytes did arrive, so they count as taken; they must be measured before the inner line
// drops them.
void LineaObservada::Vaciar() {
  cuenta_->tomados += LineaEnvuelta::BytesEsperando();
  LineaEnvuelta::Vaciar();
}

bool LineaObservada::EnTransito(const sim::Trafico& t) {
  if (soltada_) return false;
  const EstadoLinea e = Estado();
  if (e == EstadoLinea::Conectando) return true;
  if (e == EstadoLinea::Cerrada) return false;
  // The simulator has not yet heard this end: only what it wrote is owed.
  if (cuenta_->generacion != t.generacion) return cuenta_->escritos > 0;
  // Waiting bytes have arrived even though nobody has read them. With 30 sent and 20 taken, 10
  // waiting means nothing is under way, while 4 waiting means 6 bytes are still to come.
  return cuenta_->escritos > t.recibidos || t.enviados > cuenta_->tomados + BytesEsperando();
}

// A null line passes through unwrapped, leaving the caller with the error already set.
std::unique_ptr<Linea> FabricaObservada::Observar(std::unique_ptr<Linea> l, std::shared_ptr<CuentaPc> cuenta,
                                                  std::function<int()> generacion) {
  if (!l) return l;
  return std::make_unique<LineaObservada>(std::move(l), vivas_, std::move(cuenta), std::move(generacion));
}

// Every serial line shares serie_, so its totals carry on when the port is reopened and its
// generation stays 0.
std::unique_ptr<Linea> FabricaObservada::AbrirSerie(int puerto, int velocidad, ErrorLinea& error) {
  return Observar(sistema_.AbrirSerie(puerto, velocidad, error), serie_);
}

// A connection refused at once returns before the increment and uses no number. The first line to
// a destination gets 1, the next 2, which has to keep step with the simulator's own numbering.
std::unique_ptr<Linea> FabricaObservada::ConectarTcp(const std::string& host, int puerto, ErrorLinea& error) {
  auto l = sistema_.ConectarTcp(host, puerto, error);
  if (!l) return l;
  const std::string destino = host + ":" + std::to_string(puerto);
  return Observar(std::move(l), std::make_shared<CuentaPc>(CuentaPc{destino, ++generaciones_[destino]}));
}

std::unique_ptr<Linea> FabricaObservada::AbrirUdp(const std::string& host, int puerto, AvisoDescarte aviso,
                                                  ErrorLinea& error) {
  const std::string destino = host + ":" + std::to_string(puerto);
  // The count starts at -1, which stands for no generation until the first write replaces it. If
  // two sockets open and the second writes first, that one gets 1 and the other 2. The lambda uses
  // this factory's map, so the factory must outlive the line.
  return Observar(sistema_.AbrirUdp(host, puerto, std::move(aviso), error),
                  std::make_shared<CuentaPc>(CuentaPc{destino, -1}),
                  [this, destino] { return ++generaciones_[destino]; });
}

// A destination without simulator counts is skipped, so it cannot hold up the wait. Closed lines
// stay in the set until destroyed, but answer false.
bool FabricaObservada::EnTransito(const TraficoDe& trafico) {
  for (LineaObservada* l : vivas_) {
    const std::optional<sim::Trafico> t = trafico(l->Destino());
    if (t && l->EnTransito(*t)) return true;
  }
  return false;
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
  // The order matters: the simulator answers first, its bytes then get time to arrive, and
  // alBombear sees the settled state.
  ep.bomba.Fijar([this] {
    sim.Procesar();
    EsperarTransito();
    if (alBombear) alBombear();
  });
}

// Does nothing without an observed factory. After one stall transitoAtascado turns it off for
// good, so a stuck case costs a single 60 second wait and not one at every pump step.
void SesionPrueba::EsperarTransito() {
  // The kernel moves the bytes of a pseudo-terminal or a socket on its own
  // schedule, later on a busy machine: the fake clock waits, and the
  // simulator takes and answers what arrives, until nothing is under way.
  // Every wait of the program then sees the clock as quick as on a quiet
  // machine, and a case always gives the same bytes.
  if (!observada || transitoAtascado) return;
  // The limit needs real time, because the fake clock does not advance in this loop.
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  const TraficoDe trafico = [this](const std::string& destino) -> std::optional<sim::Trafico> {
    const auto l = lineasPorDestino.find(destino);
    if (l == lineasPorDestino.end()) return std::nullopt;
    return sim.TraficoPc(l->second);
  };
  while (observada->EnTransito(trafico)) {
    if (std::chrono::steady_clock::now() > limite) {
      ADD_FAILURE() << "bytes between the program and the simulator never arrived";
      transitoAtascado = true;
      return;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(50));
    // The simulator must keep running here: its received count only grows when it reads.
    sim.Procesar();
  }
}

// Observed lines also erase themselves from the factory's set as they go, so the factory must
// still be alive here.
SesionPrueba::~SesionPrueba() {
  // The lines go before the simulator they point at.
  estado.lineas.Comm1.reset();
  for (auto& l : estado.lineas.Red1) l.reset();
}

// Throws if the simulator refuses the line or a punch, so a bad setup does not pass for a session
// failure.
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
      abierta = sim.AgregarLineaPropia(c);
      break;
    case Via::Udp:
      // Any other port is UDP: a free one on a loopback address of its own.
      c.transporte = sim::Transporte::Udp;
      abierta = sim.AgregarLineaPropia(c);
      break;
  }
  if (!abierta.ok) throw std::runtime_error("simulador: " + abierta.error);
  linea = abierta.indice;
  // These keys must equal the destino texts FabricaObservada builds; with a different key the
  // line's traffic would not be found and nobody would wait for its bytes.
  if (via == Via::Pty) lineasPorDestino["serie"] = linea;
  if (via == Via::Tcp || via == Via::Udp) lineasPorDestino[c.anfitrion + ":" + std::to_string(sim.Puerto(linea))] = linea;
  if (via == Via::Memoria) {
    fabrica = std::make_unique<sim::FabricaHaciaSimulador>(sim, linea);
  } else {
    AjustesLineas a;
    if (via == Via::Pty) a.dispositivos[1] = sim.RutaPty(linea);
    fabrica = std::make_unique<FabricaObservada>(a);
  }
  // Passing the factory through UsarFabrica sets observada and builds enlace for it.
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
    // Only network records need an address; on the other transports the port stays as
    // ConfiguracionNueva left it.
    if (via == Via::Tcp || via == Via::Udp) {
      reg[campo::Puerto] = "IP";
      reg[campo::Telefono] = c.anfitrion + ":" + (via == Via::Tcp ? "3001" : std::to_string(sim.Puerto(linea)));
    }
    config.ConfiguracionArchivo[i] = reg;
  }
  config.CantConfig = i;
}

// Network lines added later should come through here, since this also registers the destination
// that EsperarTransito looks up. A failure is returned, not thrown.
sim::LineaAbierta SesionPrueba::OtraLineaDeRed(sim::ConfiguracionLinea& c) {
  const sim::LineaAbierta abierta = sim.AgregarLineaPropia(c);
  if (abierta.ok) lineasPorDestino[c.anfitrion + ":" + std::to_string(sim.Puerto(abierta.indice))] = abierta.indice;
  return abierta;
}

int SesionPrueba::OtraLineaTcp(const std::vector<sim::ConfiguracionReloj>& relojes, std::string& anfitrion) {
  sim::ConfiguracionLinea c;
  c.transporte = sim::Transporte::Tcp;
  c.puerto = 3001;
  c.relojes = relojes;
  const sim::LineaAbierta abierta = OtraLineaDeRed(c);
  if (!abierta.ok) throw std::runtime_error("simulador: " + abierta.error);
  anfitrion = c.anfitrion;
  return abierta.indice;
}

void SesionPrueba::RelojesEnDosLineas(const RelojDePrueba& primero, const RelojDePrueba& segundo) {
  Relojes({primero});
  std::string anfitrion;
  OtraLineaTcp({segundo.c}, anfitrion);
  for (const sim::Fichada& f : segundo.fichadas)
    if (!sim.AgregarFichada(segundo.c.serie, f)) throw std::runtime_error("fichada no aceptada");
  // A copy of record 1, so the second clock inherits its "IP" port and punch file; just the serial
  // number, location and address change.
  ConfiguracionReloj reg = Registro(1);
  reg[campo::NumeroSerie] = segundo.c.serie;
  reg[campo::Ubicacion] = segundo.c.detrasDeModulo ? "Planta /MODULO" : "Planta";
  reg[campo::Telefono] = anfitrion + ":3001";
  config.ConfiguracionArchivo[2] = reg;
  config.CantConfig = 2;
}

// No line from the previous factory may still be open, since that factory is destroyed here. The
// cast gives null for the in-memory factory or a test's own, which turns the transit wait off.
void SesionPrueba::UsarFabrica(std::unique_ptr<FabricaLineas> f) {
  fabrica = std::move(f);
  observada = dynamic_cast<FabricaObservada*>(fabrica.get());
  enlace = std::make_unique<Enlace>(Enlace{ep.entorno, textos, config, ajustes, estado, espera,
                                           *fabrica, vistaEnlace, interruptores});
}

ResultadoEquipo SesionPrueba::Comunicar(int indice) {
  ContextoSesion cx{*enlace, sesion, vista, escritor, servicios, cancelar};
  return ComunicarConEquipo(cx, indice);
}

// An unknown serial number throws, so a mistyped one in RecibioComando or ContarComandos cannot
// pass as "no commands".
sim::DatosReloj SesionPrueba::Datos(const std::string& serie) {
  auto d = sim.Datos(serie);
  if (!d) throw std::runtime_error("reloj desconocido " + serie);
  return *d;
}

bool SesionPrueba::RecibioComando(const std::string& serie, const std::string& comando) {
  // The loop walks a member of a temporary; binding the range to it keeps the whole DatosReloj
  // alive until the loop ends.
  for (const auto& c : Datos(serie).comandos)
    if (c.texto == comando) return true;
  return false;
}

// Matches at position 0 only, and an empty prefix counts every command.
int SesionPrueba::ContarComandos(const std::string& serie, const std::string& prefijo) {
  int n = 0;
  for (const auto& c : Datos(serie).comandos)
    if (c.texto.rfind(prefijo, 0) == 0) ++n;
  return n;
}

// A file that cannot be read gives an empty list, so an empty result does not prove that the file
// exists.
std::vector<std::string> SesionPrueba::Lineas(const std::string& nombre) const {
  auto l = LeerLineas(ep.temporal.Ruta() / nombre);
  return l ? *l : std::vector<std::string>{};
}

std::vector<std::string> FallasDelReporte(SesionPrueba& p, const ResultadoEquipo& r, const std::string& serie,
                                          std::vector<std::string>* reporte) {
  DatosReporteReloj datos;
  datos.ComunicacionOk = r.ok;
  // Set only for a clock that was identified and then failed; a successful session leaves it
  // false.
  datos.respondio = !r.ok && r.identificado;
  datos.registrosLeidos = r.registrosLeidos;
  datos.miembros = r.miembros;
  datos.motivo = r.motivo;
  datos.Address = serie;
  datos.Ubicacion = "Planta";
  datos.avisos = r.avisos;
  std::vector<std::string> lineas;
  const ResultadoBloque bloque = GenerarReporte(p.ep.entorno, p.textos, datos, lineas);
  if (reporte != nullptr) *reporte = lineas;
  return bloque.avisosFallas;
}

void Envejecer(SesionPrueba& p, const std::string& nombre) {
  std::tm t{};
  t.tm_year = 2023 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 24;
  t.tm_hour = 12;
  // Lets mktime work out daylight saving for 24 December 2023, noon local time.
  t.tm_isdst = -1;
  const time_t viejo = std::mktime(&t);
  utimbuf u{viejo, viejo};
  // The file must already exist. A failed assertion leaves only this function, and the calling
  // test goes on.
  ASSERT_EQ(::utime(p.ep.entorno.Archivo(nombre).c_str(), &u), 0);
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

// Other settings keep their defaults; a test that needs detrasDeModulo sets it in the result
// before calling Relojes.
RelojDePrueba Reloj(sim::Modelo modelo, const std::string& serie, std::vector<sim::Fichada> fichadas) {
  RelojDePrueba r;
  r.c.modelo = modelo;
  r.c.serie = serie;
  r.fichadas = std::move(fichadas);
  return r;
}

}  // namespace vw
