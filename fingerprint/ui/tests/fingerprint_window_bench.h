#pragma once
// What the tests of the two fingerprint windows share: the whole program in
// a temporary folder beside a simulated VORN clock with older modules
// (00123, sensor 1 holding persons) and one with current modules (00124),
// over TCP on a loopback address of the test's own.
#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "program/tests/real_program_fixture.h"
#include "tools/clocksim/simulator.h"

namespace vw::prueba {

inline void Procesar() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

struct BancoHuellas {
  sim::SimuladorRelojes simulador;
  ProgramaReal p;
  std::string anfitrion;  // the loopback address Abrir found of the test's own

  // Clock 00123 with older modules (`personas` on sensor 1); clock 00124
  // of the current generation.
  bool Abrir(int personas = 5) {
    sim::ConfiguracionLinea linea = sim::LineaTcp("");
    sim::ConfiguracionReloj r;
    r.modelo = sim::Modelo::Vorn;
    r.serie = "00123";
    r.sensoresAnteriores.resize(2);
    r.sensoresAnteriores[0].personas = sim::PersonasDePrueba(personas);
    linea.relojes.push_back(r);
    sim::ConfiguracionReloj actual;
    actual.modelo = sim::Modelo::Vorn;
    actual.serie = "00124";
    actual.modulos.resize(1);
    linea.relojes.push_back(actual);
    if (!simulador.AgregarLineaPropia(linea).ok) return false;
    anfitrion = linea.anfitrion;
    simulador.Iniciar();
    p.Escribir("VornWin.ini", "[Idioma]\r\nSP\r\n\r\n[Huellas]\r\nTituloH1:Nombre\r\nTituloH2:Apellido\r\n");
    p.Escribir("VornW.cfg",
               "00123^IP^9600^" + anfitrion + ":3001^REGIS.TXT^^^0^0^Recepcion^1^131075 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n"
               "00124^IP^9600^" + anfitrion + ":3001^REGIS.TXT^^^0^0^Deposito^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n");
    p.aplicacion->menus().PuertaClave = [] { return true; };
    return p.aplicacion->Iniciar({}).fin == FinArranque::Iniciado;
  }
  // What the module on sensor 1 holds.
  std::size_t PersonasEnModulo() {
    std::size_t n = 0;
    simulador.ConModuloAnterior("00123", 0, [&](sim::ModuloAnteriorSimulado& m) { n = m.Datos().personas.size(); });
    return n;
  }
  void Fallas(const std::function<void(sim::FallasModuloAnterior&)>& f) {
    simulador.ConModuloAnterior("00123", 0, [&](sim::ModuloAnteriorSimulado& m) { f(m.Fallas()); });
  }
  // The commands a clock received, in order.
  std::vector<std::string> Comandos(const char* serie) {
    std::vector<std::string> c;
    const auto datos = simulador.Datos(serie);
    for (const auto& x : datos->comandos) c.push_back(x.texto);
    return c;
  }
  void Grabar(QWidget* w, const char* nombre) {
    w->grab().save(QString::fromStdString((p.carpeta.Ruta() / nombre).string()));
  }
};

}  // namespace vw::prueba
