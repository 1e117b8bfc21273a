/*
 * Builds the bench on which the link layer talks to the clock simulator, and the queries the tests
 * use to see what happened. The constructor opens one simulator line, points the link's records at
 * it and then lets the simulator run: stepped from the event pump in memory, on its own thread on
 * real lines. Connections and commands go through the link's own functions and leave their result
 * in `ultimo`. What passed is read back from the link's monitor file, from the simulator's data
 * and from a log that the simulator fills through a callback under a mutex.
 */
#include "e2e_fixture.h"

#include <unistd.h>

#include <chrono>
#include <thread>

#include "link/command_engine.h"
#include "link/connection.h"
#include "link/line_control.h"
#include "link/memory.h"
#include "platform/text_file.h"

namespace vw::e2e {

namespace {

// The fake clock starts at the date TiempoDeMaquinaDesde takes by default, so both modes begin at
// the same moment.
std::unique_ptr<FuenteTiempo> TiempoPara(Modo m) {
  if (m == Modo::Memoria) return std::make_unique<TiempoFalso>(FechaHora{2024, 3, 15, 8, 30, 0});
  return std::make_unique<TiempoDeMaquinaDesde>();
}

// How long a test waits for the simulator's thread before it takes it as
// never answering: a bound for a failure, never a pace.
constexpr int kSinRespuestaSegundos = 60;

}  // namespace

// It ends up in the names of parameterized tests, where GoogleTest takes only letters, digits and
// underscores: "serie_en_memoria", "udp_real".
std::string Nombre(const Transporte& t) {
  std::string n = t.via == Via::Serie ? "serie" : t.via == Via::Tcp ? "tcp" : "udp";
  return n + (t.modo == Modo::Memoria ? "_en_memoria" : "_real");
}

std::vector<Transporte> TransportesEnMemoria() {
  return {{Via::Serie, Modo::Memoria}, {Via::Tcp, Modo::Memoria}, {Via::Udp, Modo::Memoria}};
}

std::vector<Transporte> TransportesReales() {
  return {{Via::Serie, Modo::Real}, {Via::Tcp, Modo::Real}, {Via::Udp, Modo::Real}};
}

std::vector<Transporte> TodosLosTransportes() {
  auto t = TransportesEnMemoria();
  for (auto r : TransportesReales()) t.push_back(r);
  return t;
}

// `origenMs_` reads `maquina_`, which must stay declared before it in the class to be constructed
// first.
TiempoDeMaquinaDesde::TiempoDeMaquinaDesde(FechaHora inicio)
    : inicioSegundos_(SegundosDesdeOrigen(inicio)), origenMs_(maquina_.Milisegundos()) {}

// Whole seconds only: 2500 ms after construction the division gives 2, so a start of 08:30:00
// reads 08:30:02.
FechaHora TiempoDeMaquinaDesde::Ahora() {
  return FechaHoraDeSegundos(inicioSegundos_ + (Milisegundos() - origenMs_) / 1000);
}

sim::ConfiguracionReloj Reloj(sim::Modelo modelo, std::string serie) {
  sim::ConfiguracionReloj r;
  r.modelo = modelo;
  r.serie = std::move(serie);
  return r;
}

// The factory is built from `sim` and `linea`, so both must stay declared before `fabrica`. On a
// failed line the constructor returns early with `error` set, no records and the simulator not
// started: check Listo() first.
BancoEnlace::BancoEnlace(Transporte t, std::vector<sim::ConfiguracionReloj> relojes, int velocidad)
    : transporte(t),
      tiempo(TiempoPara(t.modo)),
      fabrica(t.modo == Modo::Memoria
                  ? std::unique_ptr<FabricaLineas>(std::make_unique<sim::FabricaHaciaSimulador>(sim, linea))
                  : std::unique_ptr<FabricaLineas>(std::make_unique<FabricaLineasSistema>())) {
  CargarTextosFijos(textos);
  CargarEspanol(textos);
  // The fault tests count on these: 2000 ms for each serial attempt, 3000 ms on the network.
  ajustes.RTimerRS = 2;
  ajustes.RTimerIP = 3;
  interruptores.MonitorComm = true;
  sim.FijarBitacora([this](const std::string& texto) {
    // On real lines the simulator's thread writes here while the test reads through Bitacora().
    std::lock_guard<std::mutex> lock(mutexBitacora_);
    bitacora_.push_back(texto);
  });

  sim::ConfiguracionLinea c;
  c.velocidad = velocidad;
  c.relojes = relojes;
  if (t.modo == Modo::Memoria) {
    c.transporte = sim::Transporte::Memoria;
  } else {
    c.transporte = t.via == Via::Serie ? sim::Transporte::Pty
                   : t.via == Via::Tcp ? sim::Transporte::Tcp
                                       : sim::Transporte::Udp;
  }
  // A TCP clock must listen on 3001: on an address of the test's own.
  if (t.modo == Modo::Real && t.via != Via::Serie) c.puerto = t.via == Via::Tcp ? 3001 : 0;
  const sim::LineaAbierta abierta =
      t.modo == Modo::Real && t.via != Via::Serie ? sim.AgregarLineaPropia(c) : sim.AgregarLinea(c);
  if (!abierta.ok) {
    error = abierta.error;
    return;
  }
  linea = abierta.indice;
  if (t.modo == Modo::Real) {
    if (t.via == Via::Serie) {
      // The cast holds because Modo::Real always makes a FabricaLineasSistema. Entry 1 matches the
      // Puerto "1" of the serial records below.
      static_cast<FabricaLineasSistema&>(*fabrica).Ajustes().dispositivos[1] = sim.RutaPty(linea);
    } else {
      direccion_ = c.anfitrion + ":" + std::to_string(sim.Puerto(linea));
    }
  } else if (t.via != Via::Serie) {
    // Nothing listens here in memory; the port is what tells the link TCP (3001) from UDP.
    direccion_ = t.via == Via::Tcp ? "127.0.0.1:3001" : "127.0.0.1:3002";
  }

  for (std::size_t i = 0; i < relojes.size(); ++i) {
    const int indice = static_cast<int>(i) + 1;
    ConfiguracionReloj r = ConfiguracionNueva();
    const std::string& s = relojes[i].serie;
    // "123" becomes "00123"; the size test also keeps the unsigned subtraction from wrapping on a
    // longer serial.
    r[campo::NumeroSerie] = s.size() < 5 ? std::string(5 - s.size(), '0') + s : s;
    if (t.via == Via::Serie) {
      r[campo::Puerto] = "1";
      r[campo::Velocidad] = "9600";
    } else {
      r[campo::Puerto] = "IP";
      r[campo::Velocidad] = "9600";
      r[campo::Telefono] = direccion_;
    }
    if (relojes[i].detrasDeModulo) r[campo::Ubicacion] = "Planta /MODULO";
    config.ConfiguracionArchivo[indice] = r;
    config.CantConfig = indice;
  }
  config.RelojActual = 1;

  // Last, once the line and the records are in place.
  if (t.modo == Modo::Memoria) {
    bomba.Fijar([this] { sim.Procesar(); });
  } else {
    sim.Iniciar();
  }
}

BancoEnlace::~BancoEnlace() {
  // The lines go before the simulator they lead to.
  estado.lineas.Comm1.reset();
  for (auto& r : estado.lineas.Red1) r.reset();
  // `bitacora_` and its mutex are declared after `sim` and so destroyed before it: the simulator
  // must have stopped logging by then.
  sim.Detener();
}

bool BancoEnlace::Conectar(int indice) {
  config.RelojActual = indice;
  ultimo = ConectarEquipo(e, indice, cancelar);
  return ultimo.RespuestaOk;
}

void BancoEnlace::Cerrar() {
  // A RelojConectado of 0 means no clock is connected, and the current one is used.
  CerrarLinea(e, estado.RelojConectado ? estado.RelojConectado : config.RelojActual);
  estado.RelojConectado = 0;
}

bool BancoEnlace::Comando(std::string_view texto) {
  ultimo = EnviarComando(e, config.RelojActual, texto, cancelar);
  return ultimo.RespuestaOk;
}

std::size_t BancoEnlace::Marca() const {
  // A log that cannot be read counts as 0 lines, so a mark taken then skips nothing.
  return LeerLineas(entorno.Archivo("mntrcomm.txt")).value_or(std::vector<std::string>{}).size();
}

std::vector<std::string> BancoEnlace::Monitor(std::string_view sentido, std::size_t desde) const {
  const auto lineas = LeerLineas(entorno.Archivo("mntrcomm.txt")).value_or(std::vector<std::string>{});
  const std::string marca = " : " + std::string(sentido) + ":  ";
  std::vector<std::string> r;
  for (std::size_t i = desde; i < lineas.size(); ++i) {
    // "dd/MM/yy hh:mm:ss", the direction, the data.
    if (lineas[i].size() >= 17 + marca.size() && lineas[i].compare(17, marca.size(), marca) == 0)
      r.push_back(lineas[i].substr(17 + marca.size()));
  }
  return r;
}

std::vector<sim::ComandoRecibido> BancoEnlace::Recibidos(std::string_view serie) {
  auto d = sim.Datos(serie);
  return d ? d->comandos : std::vector<sim::ComandoRecibido>{};
}

std::vector<std::string> BancoEnlace::Bitacora() {
  // The copy is made under the lock, so the caller can walk it while the simulator goes on
  // logging.
  std::lock_guard<std::mutex> lock(mutexBitacora_);
  return bitacora_;
}

bool BancoEnlace::EsperarBitacora(std::string_view texto) {
  auto visto = [&] {
    for (const auto& l : Bitacora())
      if (l.find(texto) != std::string::npos) return true;
    return false;
  };
  if (transporte.modo == Modo::Memoria) {
    // No thread runs the simulator here, so sleeping would get nowhere: each turn steps it once,
    // and the check after the loop covers the last step.
    for (int vuelta = 0; vuelta < 1000; ++vuelta) {
      if (visto()) return true;
      sim.Procesar();
    }
    return visto();
  }
  // The simulator's thread writes it when the machine lets it: the bound
  // is only for a simulator that never does.
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(kSinRespuestaSegundos);
  while (!visto()) {
    if (std::chrono::steady_clock::now() > limite) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

bool BancoEnlace::Fallas(std::string_view serie, const std::function<void(sim::FallasReloj&)>& cambio) {
  return sim.CambiarFallas(serie, cambio);
}

std::string BancoEnlace::MemoriaHex(std::string_view serie, uint32_t direccion, std::size_t largo) {
  // An empty result means the simulator gave no memory for that serial and range.
  return HexDeBytes(sim.Memoria(serie, direccion, largo).value_or(std::string()));
}

}  // namespace vw::e2e
