// The list editors opening a 10,000-card list as an operator opens it from
// the clocks editor: the file read, the window built, shown and painted once,
// on Qt's offscreen platform unless another is chosen. One iteration is one
// window opened and closed; the time is the wall time of that.
//   SusHab: a single-table list of 10,000 cards.
//   SusHabMul: a four-table list of 2,500 cards a table.
//   SusHabNew: 10,000 employees in Emples00.TXT, every one of them marked.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <QTableWidget>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "app/shell/caption_registry.h"
#include "program/program.h"
#include "app/ui/menu_hooks.h"
#include "app/ui/ui_context.h"
#include "program/window_contexts.h"
#include "core/subsystem_hooks.h"
#include "core/texts/tabla_textos.h"
#include "lists/ui/employee_list_window.h"
#include "lists/ui/multi_list_window.h"
#include "lists/ui/single_list_window.h"
#include "platform/testing/entorno_prueba.h"

namespace vw {
namespace {

constexpr int kTarjetas = 10000;

QApplication& App() {
  static int argc = 1;
  static char nombre[] = "list_editors_bench";
  static char* argv[] = {nombre, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

struct Contexto {
  EntornoPrueba p;
  Programa programa{p.entorno};
  Subsistemas subsistemas;
  RegistroTitulos titulos;
  ManejadoresMenu menus;
  ContextosVentanas contextos{programa, subsistemas, titulos, menus};
  ContextoUi& ctx = contextos.ui;

  Contexto() {
    App();
    CargarTextosFijos(programa.shell.textos);
    CargarIdioma(programa.shell.textos, kIdiomaEspanol);
    programa.shell.IdiomaActual = kIdiomaEspanol;
    char linea[64];
    std::string unica, cuatro, legajos, marcados;
    for (int i = 0; i < kTarjetas; ++i) {
      // Cards spread over the range, not in file order.
      const long tarjeta = 1000003L * (i + 1) % 99999989L;
      std::snprintf(linea, sizeof linea, "%012ld\r\n", tarjeta);
      unica += linea;
      if (i % (kTarjetas / 4) == 0) cuatro += "T" + std::to_string(i / (kTarjetas / 4)) + "\r\n";
      std::snprintf(linea, sizeof linea, "%010ld\r\n", tarjeta);
      cuatro += linea;
      std::snprintf(linea, sizeof linea, "%010ldEmpleado %-21d\r\n", tarjeta, i);
      legajos += linea;
      std::snprintf(linea, sizeof linea, "%08ld\r\n", tarjeta);
      marcados += linea;
    }
    p.Escribir("grande.sus", unica);
    p.Escribir("grande.hab", cuatro);
    p.Escribir("Emples00.TXT", legajos);
    p.Escribir("legajos.hab", marcados);
  }
  std::string Ruta(const char* n) const { return p.entorno.Archivo(n).string(); }
};

template <typename Crear>
void Abrir(benchmark::State& state, Crear crear) {
  Contexto c;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    std::unique_ptr<QWidget> w(crear(c));
    w->show();
    QCoreApplication::processEvents();
    w->repaint();
    const auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    // What the window shows, to see that the whole list was read.
    int filas = 0;
    for (auto* l : w->findChildren<QListWidget*>()) filas += l->count();
    for (auto* g : w->findChildren<QTableWidget*>()) filas += g->rowCount();
    state.counters["filas"] = filas;
    w->hide();
  }
}

void SusHab(benchmark::State& state) {
  Abrir(state, [](Contexto& c) { return new VentanaSusHab(c.ctx, TipoLista::Suspendidos, c.Ruta("grande.sus")); });
}
void SusHabMul(benchmark::State& state) {
  Abrir(state, [](Contexto& c) {
    return new VentanaSusHabMul(c.ctx, TipoLista::Habilitados, DisenoLista::CuatroTablas, c.Ruta("grande.hab"));
  });
}
void SusHabNew(benchmark::State& state) {
  Abrir(state, [](Contexto& c) { return new VentanaSusHabNew(c.ctx, c.Ruta("legajos.hab")); });
}

BENCHMARK(SusHab)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SusHabMul)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SusHabNew)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vw

BENCHMARK_MAIN();
