#pragma once
// What the tests of the current generation's fingerprint window share: the
// whole program in a temporary folder beside a simulated VORN clock (00123)
// whose modules the test prepares, over TCP on a loopback address of the
// test's own; the window opened from its menu with the clock chosen; what
// the modules hold, the person files on disk, the marks of a list.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fingerprint/template_file.h"
#include "fingerprint/ui/abm_huellas_window.h"
#include "program/tests/real_program_fixture.h"
#include "tools/clocksim/simulator.h"
#include "tools/fingersim/module_options.h"

namespace vw::prueba {

inline VentanaABMHuellas* Abierta() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* v = qobject_cast<VentanaABMHuellas*>(w); v && v->isVisible()) return v;
  return nullptr;
}

struct BancoActual {
  sim::SimuladorRelojes simulador;
  ProgramaReal p;
  std::string anfitrion;  // the loopback address Abrir found of the test's own

  // `preparar` changes the clock's modules before the simulator starts.
  bool Abrir(int usuariosSensor2, int sensores = 2,
             const std::function<void(sim::ConfiguracionReloj&)>& preparar = {}) {
    sim::ConfiguracionLinea linea = sim::LineaTcp("");
    sim::ConfiguracionReloj r;
    r.modelo = sim::Modelo::Vorn;
    r.serie = "00123";
    r.modulos.resize(static_cast<std::size_t>(sensores));
    for (int i = 0; i < sensores; ++i) r.modulos[static_cast<std::size_t>(i)].terminal = static_cast<uint16_t>(i + 1);
    r.modulos.back().usuarios = sim::UsuariosDePrueba(usuariosSensor2);
    if (preparar) preparar(r);
    linea.relojes.push_back(r);
    if (!simulador.AgregarLineaPropia(linea).ok) return false;
    anfitrion = linea.anfitrion;
    simulador.Iniciar();
    p.Escribir("VornWin.ini", "[Idioma]\r\nSP\r\n\r\n");
    p.Escribir("VornW.cfg", "00123^IP^9600^" + anfitrion + ":3001^REGIS.TXT^^^0^0^Recepcion^1^3 0\\ttttt dd/mm/yy hh:mm rrrrr cc^\r\n");
    p.aplicacion->menus().PuertaClave = [] { return true; };
    return p.aplicacion->Iniciar({}).fin == FinArranque::Iniciado;
  }

  // The window opened from its menu with the clock chosen.
  VentanaABMHuellas* Ventana() {
    p.aplicacion->ventana().Accion(QStringLiteral("MenuABMHuellas"))->trigger();
    QCoreApplication::processEvents();
    VentanaABMHuellas* v = Abierta();
    if (!v) return nullptr;
    v->CBEquipos()->setCurrentIndex(0);
    v->ElegirEquipo(0);
    return v;
  }
  void Foto(QWidget* v, const char* nombre) {
    v->grab().save(QString::fromStdString((p.carpeta.Ruta() / nombre).string()));
  }
  // What the module of sensor `i` holds: id and its templates.
  std::map<uint32_t, std::vector<std::string>> Modulo(std::size_t i = 0) {
    return simulador.DatosDeModulo("00123", i).value_or(sim::DatosModulo{}).usuarios;
  }
  // A person's file as the program writes it, with these templates.
  void Archivo(int64_t id, const std::string& nombre, const std::vector<std::string>& templates) {
    huella::IdeEnMemoria h;
    h.Nombre = huella::NombreDeArchivo(nombre);
    h.Cantidad = (templates.size() < 10 ? "0" : "") + std::to_string(templates.size());
    h.LargoRegistro = "385";
    h.Calidades = std::string(2 * templates.size(), '0');
    h.Dedos = std::string("0123456789").substr(0, templates.size());
    for (const auto& t : templates) h.Templates += t + "\n";
    ASSERT_TRUE(huella::ArchivosHuella(p.carpeta.Ruta()).GuardarIdeEnDisco(id, h));
  }
  std::string Disco(int64_t id) { return p.Leer("HUELLAS/" + huella::NombreArchivoHuella(id)); }
  std::vector<std::string> Pasos() {
    std::vector<std::string> pasos;
    const auto datos = simulador.Datos("00123");
    for (const auto& c : datos->comandos)
      if (c.texto.rfind("W87", 0) == 0) pasos.push_back(c.texto);
    return pasos;
  }
  std::size_t Paquetes() {
    std::size_t n = 0;
    for (std::size_t i = 0; i < 2; ++i)
      if (const auto d = simulador.DatosDeModulo("00123", i)) n += d->paquetes.size();
    return n;
  }
};

// A press on a list's cell, as the mouse gives it.
inline void Presionar(QTableWidget* g, int fila, int columna, Qt::KeyboardModifiers m = Qt::NoModifier) {
  const QPoint centro = g->visualRect(g->model()->index(fila, columna)).center();
  QTest::mouseClick(g->viewport(), Qt::LeftButton, m, centro);
  QCoreApplication::processEvents();
}

inline std::vector<int> Marcadas(QTableWidget* g) {
  std::vector<int> filas;
  for (int r = 0; r < g->rowCount(); ++r)
    if (g->item(r, 0) && g->item(r, 0)->background().color() == QColor(0, 255, 0)) filas.push_back(r);
  return filas;
}

inline std::vector<std::string> Textos(const DialogosGuionados& d) {
  std::vector<std::string> t;
  for (const auto& p : d.preguntas) t.push_back(p.texto);
  return t;
}

// `n` test templates, the first made from `desde`.
inline std::vector<std::string> Plantillas(uint32_t desde, int n) {
  std::vector<std::string> t;
  for (int i = 0; i < n; ++i) t.push_back(sim::TemplateDePrueba(desde + static_cast<uint32_t>(i)));
  return t;
}

inline std::size_t PaquetesDe(const sim::DatosModulo& d, uint8_t comando, uint32_t param) {
  std::size_t n = 0;
  for (const auto& k : d.paquetes) n += k.comando == comando && k.param == param;
  return n;
}

}  // namespace vw::prueba
