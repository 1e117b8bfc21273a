#pragma once
// Clocks of the simulator reached by the whole program: two or more clocks
// on one serial line (a pseudo-terminal) or each on a TCP address of its
// own, their records in the clocks file, and the ways a test reaches
// another clock meanwhile (a session of a group, "Probar conexión" of the
// clocks editor, the parametrization window's read).
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "clockeditor/ui/clock_editor_window.h"
#include "parameters/technician_code.h"
#include "parameters/ui/console24_window.h"
#include "parameters/ui/parame_window.h"
#include "platform/qt/qt_own_window_modal.h"
#include "platform/qt/qt_text.h"
#include "platform/text_file.h"
#include "program/tests/real_program_fixture.h"
#include "session/ui/session_service.h"
#include "tools/clocksim/simulator.h"
#include "tools/fingersim/older_module.h"

namespace vw::prueba {

// The clocks on one serial line, each on a network address of its own, or
// on one serial line behind a modem that the program dials.
enum class Via { Compartida, Separadas, PorModem };

// The telephone a clock behind the modem is dialled at.
inline constexpr char kTelefonoModem[] = "5551234";

// A clock of the test: the simulator's, and the fields of its record that
// tell it apart (group bits, field 12).
struct Equipo {
  sim::Modelo modelo;
  std::string serie;
  std::string grupo = "1";
  std::string campo12 = "3 0\\ttttt dd/mm/yy hh:mm rrrrr cc";
  std::string identificacion = "";  // its first two letters; empty: the model's
  std::string excepciones = "";     // its card list (field 6)
  int sensores = 0;                 // a VORN's fingerprint modules
  int anteriores = 0;               // a VORN's older fingerprint modules, the first holding five persons
  bool modulo = false;              // behind an Ethernet module
  std::string archivo = "";         // its punch file (field 5); empty: "R" serial ".TXT"
  std::string eventos = "";         // its events file (field 7)
  std::string configurada = "";     // its serial in VornW.cfg (e.g. "_____"); empty: `serie`
};

// The texts of the message boxes on the screen that wait for nobody.
inline std::vector<std::string> AvisosEnPantalla() {
  std::vector<std::string> r;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* caja = qobject_cast<QMessageBox*>(w); caja && caja->isVisible() && !caja->isModal() &&
        !RetieneSuVentana(caja))
      r.push_back(Win1252DeQString(caja->text()));
  return r;
}

// A notice of `ventana`'s up (a message box over it that holds nobody),
// or null.
inline QMessageBox* AvisoDe(const QWidget* ventana) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* c = qobject_cast<QMessageBox*>(w); c && c->isVisible() && c->parentWidget() == ventana &&
                                                 !c->isModal() && !RetieneSuVentana(c))
      return c;
  return nullptr;
}

// The message boxes a test left on the screen taken down (a question with
// no Cancel answers No, as the program's own taking down does).
inline void CerrarCajas() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* c = qobject_cast<QMessageBox*>(w); c && c->isVisible()) c->reject();
  QCoreApplication::processEvents();
}

// The clock windows a test left open (the clocks editor, Parame and its
// consoles) closed. A clocks editor still holding changes (one a quick
// action committed too) asks about them as it closes: the test is over, and
// No drops them.
inline void CerrarVentanasDeRelojes() {
  QTimer no;
  QObject::connect(&no, &QTimer::timeout, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* caja = qobject_cast<QMessageBox*>(w); caja && caja->isVisible() && caja->button(QMessageBox::No))
        caja->button(QMessageBox::No)->click();
  });
  no.start(5);
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<VentanaParame*>(w) || qobject_cast<VentanaParamePX*>(w) || qobject_cast<VentanaConfig*>(w))
      w->close();
  QCoreApplication::processEvents();
}

struct RelojesEnPrograma {
  sim::SimuladorRelojes simulador;
  std::unique_ptr<ProgramaReal> p;
  // The program's own dialogs, Qt's, as main() gives them, instead of the
  // script's; set before Iniciar.
  bool dialogosDelPrograma = false;
  // The program's language as its settings file names it ("SP", "PT");
  // set before Iniciar.
  std::string idioma = "SP";
  // Set before Iniciar too: more sections of VornWin.ini, and a date and
  // time the program's clock stands at until the test lets it go on
  // (TiempoDelPrograma::Seguir).
  std::string ajustesExtra;
  std::optional<FechaHora> horaDetenida;
  // The program's command line; set before Iniciar.
  std::vector<std::string> argumentos;

  // The clocks on one pseudo-terminal, port 1 of the program, or each on
  // `anfitrion` with its last number its place in the list (from 1), port
  // 3001. Record i is clock i - 1.
  void Iniciar(Via via, const std::string& anfitrion, const std::vector<Equipo>& equipos) {
    std::vector<std::string> telefonos;
    std::string ajustes = "[Idioma]\r\n" + idioma + "\r\n\r\n";
    if (via == Via::Compartida || via == Via::PorModem) {
      sim::ConfiguracionLinea linea;
      linea.transporte = sim::Transporte::Pty;
      if (via == Via::PorModem) linea.modem = sim::ConfiguracionModem{};
      for (const Equipo& q : equipos) linea.relojes.push_back(Reloj(q));
      const sim::LineaAbierta abierta = simulador.AgregarLinea(linea);
      ASSERT_TRUE(abierta.ok) << abierta.error;
      ajustes += "[Autom\xE1tico]\r\nPuerto1=" + simulador.RutaPty(abierta.indice) + "\r\n\r\n";
      telefonos.assign(equipos.size(), via == Via::PorModem ? kTelefonoModem : "");
    } else {
      for (std::size_t i = 0; i < equipos.size(); ++i) {
        const std::string host = anfitrion + std::to_string(i + 1);
        sim::ConfiguracionLinea linea = sim::LineaTcp(host);
        linea.relojes = {Reloj(equipos[i])};
        const sim::LineaAbierta abierta = simulador.AgregarLinea(linea);
        ASSERT_TRUE(abierta.ok) << abierta.error;
        telefonos.push_back(host + ":3001");
      }
    }
    ASSERT_TRUE(simulador.Iniciar());
    p = std::make_unique<ProgramaReal>(std::filesystem::path(), dialogosDelPrograma);
    if (horaDetenida) p->tiempo.Detener(*horaDetenida);
    p->aplicacion->menus().PuertaClave = [] { return true; };
    p->Escribir("VornWin.ini", ajustes + ajustesExtra);
    std::string cfg;
    for (std::size_t i = 0; i < equipos.size(); ++i) {
      const Equipo& q = equipos[i];
      cfg += (q.configurada.empty() ? q.serie : q.configurada) + "^" + (via == Via::Separadas ? "IP" : "1") + "^9600^" + telefonos[i] + "^" +
             (q.archivo.empty() ? "R" + q.serie + ".TXT" : q.archivo) + "^" + q.excepciones + "^" + q.eventos + "^0^0^Reloj " + q.serie + (q.modulo ? " /MODULO" : "") + "^" + q.grupo +
             "^" + q.campo12 + "^\r\n";
    }
    p->Escribir("VornW.cfg", cfg);
    ASSERT_EQ(p->aplicacion->Iniciar(argumentos).fin, FinArranque::Iniciado);
  }
  static sim::ConfiguracionReloj Reloj(const Equipo& q) {
    sim::ConfiguracionReloj r;
    r.modelo = q.modelo;
    r.serie = q.serie;
    r.identificacion = q.identificacion;
    r.detrasDeModulo = q.modulo;
    r.modulos.resize(static_cast<std::size_t>(q.sensores));
    for (int i = 0; i < q.sensores; ++i) r.modulos[static_cast<std::size_t>(i)].terminal = static_cast<uint16_t>(i + 1);
    r.sensoresAnteriores.resize(static_cast<std::size_t>(q.anteriores));
    if (q.anteriores > 0) r.sensoresAnteriores.front().personas = sim::PersonasDePrueba(5);
    return r;
  }
  void Terminar() {
    CerrarVentanasDeRelojes();
    p.reset();
    simulador.Detener();
  }

  // The clock `serie` holds `n` punches and answers each command late, so
  // that a session on it waits on its line, running window events
  // meanwhile.
  void FichadasLentas(const std::string& serie, std::size_t n) {
    ASSERT_NO_FATAL_FAILURE(AgregarFichadas(serie, n, 1000));
    ASSERT_TRUE(simulador.CambiarFallas(serie, [](sim::FallasReloj& f) { f.demoraRespuestaMs = 60; }));
  }
  // The clock `serie` holds `n` punches more, of cards from `primeraTarjeta`
  // on, a minute apart on June 14th from 8:00.
  void AgregarFichadas(const std::string& serie, std::size_t n, std::uint64_t primeraTarjeta) {
    for (std::size_t i = 0; i < n; ++i) {
      sim::Fichada f;
      f.tarjeta = primeraTarjeta + i;
      f.mes = 6;
      f.dia = 14;
      f.hora = 8;
      f.minuto = static_cast<int>(i);
      ASSERT_TRUE(simulador.AgregarFichada(serie, f));
    }
  }
  // A session read the `n` punches of `serie` into the history file, and
  // erased them once.
  void LeidasYBorradas(const std::string& serie, std::size_t n) {
    const auto d = simulador.Datos(serie);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->fichadas.empty());
    EXPECT_EQ(d->borrados, 1) << p->Leer("Reportes.his") << p->Leer("FaultLog.log");
    EXPECT_EQ(LeerLineas(p->entorno.Archivo("ACU/Historic.txt")).value_or(std::vector<std::string>{}).size(), n);
  }

  // How many commands the clock has received so far, and their texts
  // since such a count.
  std::size_t Marca(const std::string& serie) {
    const auto d = simulador.Datos(serie);
    return d ? d->comandosTotales : 0;
  }
  std::vector<std::string> Desde(const std::string& serie, std::size_t marca) {
    std::vector<std::string> r;
    const auto d = simulador.Datos(serie);
    if (!d) return r;
    const std::size_t nuevos = d->comandosTotales - marca;
    const std::size_t desde = d->comandos.size() > nuevos ? d->comandos.size() - nuevos : 0;
    for (std::size_t i = desde; i < d->comandos.size(); ++i) r.push_back(d->comandos[i].texto);
    return r;
  }
  std::vector<std::string> Mensajes() const {
    std::vector<std::string> r;
    for (const auto& q : p->dialogos.preguntas)
      if (q.tipo == "MsgBox") r.push_back(q.texto);
    return r;
  }
  const TablaTextos& T() { return p->aplicacion->programa().shell.textos; }

  // The parametrization window with clock `fila` read, and the technician's
  // console of the day's code opened on it (or, for a clock of type "1",
  // the 24-bit console).
  VentanaParame* Parame() {
    p->aplicacion->menus().MenuParametros();
    QCoreApplication::processEvents();
    return Abierta<VentanaParame>();
  }
  void Codigo(VentanaParame& v) {
    v.Clave()->setText(QString::number(CodigoTecnicoDelDia(p->tiempo.Ahora())));
    v.ClaveIngresada();
  }
  // The 24-bit console of the clock of type "1" in row `fila` of Parame,
  // once it has read its clock's configuration; null when it did not open
  // or did not read it (said as a failure).
  VentanaParamePX* Consola24(int fila) {
    VentanaParame* parame = Parame();
    if (!parame) return nullptr;
    parame->Seleccionar(fila);
    Codigo(*parame);
    VentanaParamePX* px = Abierta<VentanaParamePX>();
    if (!px) return nullptr;
    const bool leida =
        p->Esperar([&] { return px->Estado()->text() == QStringLiteral("Comunicacion lograda"); }, 60000);
    EXPECT_TRUE(leida) << px->Estado()->text().toStdString();
    return leida ? px : nullptr;
  }
  VentanaParame* Consola(int fila) {
    VentanaParame* v = Parame();
    if (!v) return nullptr;
    v->Seleccionar(fila);
    v->Tecnico();
    Codigo(*v);
    return v;
  }

  // Another clock reached: a session of its group (group 1, which holds it
  // alone), "Probar conexión" of the clocks editor on it, or its parameters
  // read in Parame.
  void Sesion() {
    VentanaComunica* c = AbrirSesion();
    ASSERT_NE(c, nullptr);
    ASSERT_NO_FATAL_FAILURE(Comenzar(c));
  }
  // The session window of group 1 (the clock reached alone), counting down
  // to its start; null when it did not open.
  VentanaComunica* AbrirSesion() {
    p->aplicacion->menus().SelCFG(0);
    VentanaComunica* c = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* v = qobject_cast<VentanaComunica*>(w); v && v->isVisible()) c = v;
    return c;
  }
  // The session started at once, run to its end.
  void Comenzar(VentanaComunica* c) {
    QPointer<VentanaComunica> ventana(c);
    ventana->BotonAccionar()->click();
    ASSERT_TRUE(p->Esperar([&] { return ventana.isNull() || ventana->Terminada(); }, 120000));
  }
  // The clocks editor on clock `fila`.
  VentanaConfig* Editor(int fila) {
    p->aplicacion->menus().MenuRegistradores();
    QCoreApplication::processEvents();
    auto* editor = Abierta<VentanaConfig>();
    if (!editor) return nullptr;
    editor->ComboRel()->setCurrentIndex(fila);
    emit editor->ComboRel()->activated(fila);
    return editor;
  }
  void Conecte(int fila) {
    VentanaConfig* editor = Editor(fila);
    ASSERT_NE(editor, nullptr);
    QTest::mouseClick(editor->Boton("Conecte"), Qt::LeftButton);
    ASSERT_EQ(Mensajes().back(), T()[356]);
    editor->close();
  }
  void LeidoEnParame(int fila) {
    VentanaParame* v = Parame();
    ASSERT_NE(v, nullptr);
    v->Seleccionar(fila);
  }
};

}  // namespace vw::prueba
