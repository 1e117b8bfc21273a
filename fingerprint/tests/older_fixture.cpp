/*
 * Puts a simulated clock line behind the connection code under test. Both constructors reduce
 * their argument to a line configuration and pass it to Preparar, which loads the texts, adds the
 * line to the simulator and writes one settings record per clock. Abrir then selects one of those
 * records and opens the line, so it depends on Preparar having run. Modulo and ConModulo bypass
 * the link and reach the simulated module directly.
 */
#include "fingerprint/tests/older_fixture.h"

#include "config/clock_record.h"
#include "link/line_control.h"

namespace vw::huella::anterior {

BancoAnterior::BancoAnterior(sim::ConfiguracionModuloAnterior m) {
  sim::ConfiguracionLinea c;
  c.modulosAnteriores.push_back(std::move(m));
  Preparar(c);
}

BancoAnterior::BancoAnterior(std::vector<sim::ConfiguracionReloj> relojes) {
  sim::ConfiguracionLinea c;
  c.relojes = std::move(relojes);
  Preparar(c);
}

void BancoAnterior::Preparar(const sim::ConfiguracionLinea& linea_) {
  sim::ConfiguracionLinea c = linea_;
  CargarTextosFijos(textos);
  CargarEspanol(textos);
  c.transporte = sim::Transporte::Memoria;
  linea = sim.AgregarLinea(c).indice;
  // Each pump runs the simulator, so it can answer while the code under test is still waiting.
  ep.bomba.Fijar([this] { sim.Procesar(); });
  // A line with only a wired module has no clocks, yet Abrir still needs a record, so record 1 is
  // made with serial 00001.
  const std::size_t registros = c.relojes.empty() ? 1 : c.relojes.size();
  for (std::size_t i = 0; i < registros; ++i) {
    const int indice = static_cast<int>(i) + 1;
    ConfiguracionReloj r = ConfiguracionNueva();
    r[campo::NumeroSerie] = c.relojes.empty() ? "00001" : c.relojes[i].serie;
    r[campo::Puerto] = "1";
    r[campo::Velocidad] = "9600";
    r[campo::Ubicacion] = "Reloj " + std::to_string(indice);
    r[campo::FormatoRegistro] = "131075 0\\ttttt dd/mm/yy hh:mm rrrrr cc";
    config.ConfiguracionArchivo[indice] = r;
    config.CantConfig = indice;
  }
  config.RelojActual = 1;
}

// The index counts from 1 and must be a record made by Preparar.
bool BancoAnterior::Abrir(int indice) {
  config.RelojActual = indice;
  estado.SerieReloj = config.ConfiguracionArchivo[indice][campo::NumeroSerie];
  return AbrirLinea(e, indice, cancelar).RespuestaOk;
}

sim::DatosModuloAnterior BancoAnterior::Modulo() {
  sim::DatosModuloAnterior d;
  sim.Procesar();  // what the PC sent last
  sim.ConModuloAnteriorDirecto(linea, 0, [&](sim::ModuloAnteriorSimulado& m) { d = m.Datos(); });
  return d;
}

void BancoAnterior::ConModulo(const std::function<void(sim::ModuloAnteriorSimulado&)>& f) {
  sim.ConModuloAnteriorDirecto(linea, 0, f);
}

sim::ConfiguracionReloj VornConSensores(const std::string& serie, int sensores, int personas) {
  sim::ConfiguracionReloj r;
  r.modelo = sim::Modelo::Vorn;
  r.serie = serie;
  for (int i = 0; i < sensores; ++i) {
    sim::ConfiguracionModuloAnterior m;
    m.personas = sim::PersonasDePrueba(personas);
    r.sensoresAnteriores.push_back(m);
  }
  return r;
}

}  // namespace vw::huella::anterior
