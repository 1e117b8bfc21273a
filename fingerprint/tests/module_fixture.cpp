/*
 * Sets up a test bench: a simulated line held in memory and the program's configuration to match,
 * one record per clock counted from 1. The constructor builds both, and Abrir then selects a clock
 * and opens the line to it. The simulator advances whenever the bench's pump runs.
 */
#include "fingerprint/tests/module_fixture.h"

#include "config/clock_record.h"
#include "link/line_control.h"
#include "platform/text_file.h"

namespace vw::huella {

BancoModulo::BancoModulo(sim::ConfiguracionLinea c, bool red) {
  CargarTextosFijos(textos);
  CargarEspanol(textos);
  c.transporte = sim::Transporte::Memoria;
  linea = sim.AgregarLinea(c).indice;
  ep.bomba.Fijar([this] { sim.Procesar(); });
  // A line of bare modules has no clock, so one record with serial 00001 stands in.
  const std::size_t registros = c.relojes.empty() ? 1 : c.relojes.size();
  for (std::size_t i = 0; i < registros; ++i) {
    const int indice = static_cast<int>(i) + 1;
    ConfiguracionReloj r = ConfiguracionNueva();
    r[campo::NumeroSerie] = c.relojes.empty() ? "00001" : c.relojes[i].serie;
    r[campo::Puerto] = red ? "IP" : "1";
    r[campo::Velocidad] = "9600";
    if (red) r[campo::Telefono] = "127.0.0.1:3001";
    r[campo::Ubicacion] = "Reloj " + std::to_string(indice);
    if (!c.relojes.empty() && c.relojes[i].modelo == sim::Modelo::Mh) r[campo::FormatoRegistro] = "0 1\\tttttttttt dd/mm/yy hh:mm rrrrr cc";
    config.ConfiguracionArchivo[indice] = r;
    config.CantConfig = indice;
  }
  config.RelojActual = 1;
  interruptores.MonitorComm = true;
}

bool BancoModulo::Abrir(int indice) {
  config.RelojActual = indice;
  // Tests that add clocks can open another one by its index; the state's serial has to follow it
  // before the line opens.
  estado.SerieReloj = config.ConfiguracionArchivo[indice][campo::NumeroSerie];
  return AbrirLinea(e, indice, cancelar).RespuestaOk;
}

std::vector<std::string> BancoModulo::Monitor() const {
  // A log that can't be read gives an empty list, the same as one with no lines.
  return LeerLineas(ep.entorno.Archivo("HuellaMonitor.txt")).value_or(std::vector<std::string>{});
}

sim::ConfiguracionReloj RelojSim(sim::Modelo modelo, const std::string& serie, int fichadas) {
  sim::ConfiguracionReloj r;
  r.modelo = modelo;
  r.serie = serie;
  r.fichadas.cantidad = fichadas;
  return r;
}

}  // namespace vw::huella
