// A question, a prompt, a file dialog, a close that asks and a print
// preview, each opened in a window of the reports, the canteen or the
// master data while a session streams a clock's punches, with the
// program's own dialogs as main() gives them. The click runs inside the
// session's wait on the line: the box is put up without a loop of its own,
// and left open it holds nobody: the session reads and erases its clock to
// the end while it is still on the screen. Answered afterwards, it does
// what it asked about, on what it named.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "canteen/ui/menu_editor_window.h"
#include "core/wait_notice.h"
#include "link/link_support.h"
#include "masterdata/legajo.h"
#include "masterdata/ui/companies_window.h"
#include "masterdata/ui/employees_window.h"
#include "masterdata/ui/master_data_ui.h"
#include "platform/qt/qt_print_preview.h"
#include "platform/qt/qt_text.h"
#include "platform/text_file.h"
#include "program/tests/clocks_in_program.h"
#include "platform/qt/qt_own_window_modal.h"
#include "reports/ui/report_window.h"

namespace vw::prueba {
namespace {

constexpr std::size_t kFichadas = 20;

// The box of the test on the screen: a dialog that keeps its window (or
// the program) from input, other than the windows of the program.
QDialog* Caja() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<QDialog*>(w);
        d && d->isVisible() && (d->windowModality() != Qt::NonModal || RetieneSuVentana(d)))
      return d;
  return nullptr;
}

struct PreguntaEnSesion;

// A window ready, the press of its command, the operator's answer once the
// session is over, and what the answer did.
struct VentanaLista {
  QPointer<QWidget> ventana;  // the window worked in
  std::function<void()> pulsar;
  std::function<void(QDialog&)> responder;
  std::function<void()> comprobar;
};

struct Caso {
  const char* nombre;
  const char* anfitrion;  // the TCP address of the session's clock, its last number aside
  const char* caja;       // the class of the box put up
  VentanaLista (*abrir)(PreguntaEnSesion&);
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

struct PreguntaEnSesion : RelojesEnPrograma, ::testing::TestWithParam<Caso> {
  void SetUp() override { dialogosDelPrograma = true; }
  void TearDown() override {
    while (QDialog* d = Caja()) d->reject();
    BorrarVentanasDelPrograma(p->aplicacion->ventana());
    Terminar();
  }
  std::string Ruta(const char* nombre) const { return p->entorno.Archivo(nombre).string(); }
  // The report window with its two employees, the month listing of both
  // processed.
  VentanaListados* Listados() {
    p->Escribir("Emples00.TXT", LineaLegajo({"PEREZ JUAN", "7", "12345", "H1"}) + "\r\n" +
                                    LineaLegajo({"GOMEZ ANA", "5", "777", "H1"}) + "\r\n");
    p->Escribir("Horarios.Txt", std::string(30, 'H') + "H1        \r\n");
    p->aplicacion->programa().shell.ajustes.TablaEmpresas.Fijar(1, "PLANTA\\Calle 1\\Emples00.dat");
    p->aplicacion->menus().MenuProcesos();
    auto* v = Abierta<VentanaListados>();
    if (!v) return nullptr;
    v->ProcesarMesCompleto();
    v->ATodos();
    return v;
  }
  // The canteen menus editor on its two menus.
  VentanaComedor* Menus() {
    p->Escribir("Comedor.dat", "01  07:00  10:00  DESAYUNO\r\n05  12:00  14:00  ALMUERZO\r\n");
    MenuComedor(p->aplicacion->contexto());
    QCoreApplication::processEvents();
    return Abierta<VentanaComedor>();
  }
};

// The employees ticked in the report window's list.
std::vector<std::string> Marcados(VentanaListados& v) {
  std::vector<std::string> r;
  for (int i = 0; i < v.Emple()->count(); ++i)
    if (v.Emple()->item(i)->checkState() == Qt::Checked) r.push_back(Win1252DeQString(v.Emple()->item(i)->text()));
  return r;
}

// Print of the month listing: the preview. Answered, the listing goes to a
// PDF file through Qt's print dialog, and its ticks go.
VentanaLista Vista(PreguntaEnSesion& t) {
  VentanaListados* v = t.Listados();
  if (!v) return {};
  const std::string pdf = t.Ruta("mes.pdf");
  return {v, [v] { v->Accion("Imprimir")->trigger(); },
          [pdf](QDialog& caja) {
            auto* vista = qobject_cast<VistaPreviaImpresion*>(&caja);
            ASSERT_NE(vista, nullptr);
            vista->AccionImprimir()->trigger();
            QPrintDialog* dialogo = vista->DialogoImpresion();
            ASSERT_NE(dialogo, nullptr);
            auto* impresoras = dialogo->findChild<QComboBox*>(QStringLiteral("printers"));
            auto* nombre = dialogo->findChild<QLineEdit*>(QStringLiteral("filename"));
            ASSERT_TRUE(impresoras && nombre);
            impresoras->setCurrentIndex(impresoras->count() - 1);  // the PDF file
            nombre->setText(QString::fromStdString(pdf));
            dialogo->accept();
          },
          [v, pdf] {
            EXPECT_EQ(LeerArchivo(pdf).value_or("").substr(0, 5), "%PDF-");
            EXPECT_EQ(Marcados(*v), std::vector<std::string>{});
          }};
}

// The month listing as a text file: the file dialog. Answered, the file
// holds both employees.
VentanaLista Archivo(PreguntaEnSesion& t) {
  VentanaListados* v = t.Listados();
  if (!v) return {};
  const std::string archivo = t.Ruta("mes.txt");
  return {v, [v] { v->Accion("GenerarTexto")->trigger(); },
          [archivo](QDialog& caja) {
            auto* d = qobject_cast<QFileDialog*>(&caja);
            ASSERT_NE(d, nullptr);
            auto* nombre = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(nombre, nullptr);
            nombre->setText(QString::fromStdString(archivo));
            caja.accept();
          },
          [archivo] {
            const std::string texto = LeerArchivo(archivo).value_or("");
            EXPECT_NE(texto.find("Nombre: PEREZ JUAN"), std::string::npos) << texto;
            EXPECT_NE(texto.find("Nombre: GOMEZ ANA"), std::string::npos) << texto;
          }};
}

// Delete in the menus editor: the question. Yes removes the menu it named.
VentanaLista Pregunta(PreguntaEnSesion& t) {
  VentanaComedor* v = t.Menus();
  if (!v) return {};
  v->Grid()->setCurrentCell(1, 0);
  return {v, [v] { v->Eliminar(); },
          [](QDialog& caja) {
            auto* m = qobject_cast<QMessageBox*>(&caja);
            ASSERT_NE(m, nullptr);
            m->button(QMessageBox::Yes)->click();
          },
          [v] {
            ASSERT_EQ(v->Editor().Filas().size(), 1u);
            EXPECT_EQ(v->Editor().Filas()[0].Descripcion, "DESAYUNO");
          }};
}

// Enter on a menu's description: the prompt. Its text goes to that menu.
VentanaLista Texto(PreguntaEnSesion& t) {
  VentanaComedor* v = t.Menus();
  if (!v) return {};
  v->Grid()->setCurrentCell(0, 3);
  return {v, [v] { v->EditarCelda(); },
          [](QDialog& caja) {
            auto* d = qobject_cast<QInputDialog*>(&caja);
            ASSERT_NE(d, nullptr);
            d->setTextValue(QStringLiteral("merienda"));
            d->accept();
          },
          [v] { EXPECT_EQ(v->Editor().Filas()[0].Descripcion, "MERIENDA"); }};
}

// The companies window closed with a company renamed: the close asks. Yes
// applies the rename and the window goes.
VentanaLista Cierre(PreguntaEnSesion& t) {
  auto& ajustes = t.p->aplicacion->programa().shell.ajustes;
  ajustes.TablaEmpresas.Fijar(1, "PLANTA\\Calle 1\\Emples00.dat");
  t.p->aplicacion->menus().NewEmpresa();
  auto* v = Abierta<VentanaEmpresas>();
  if (!v) return {};
  // The rename, typed before the session.
  QTimer::singleShot(0, [] {
    if (auto* d = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
      d->setTextValue(QStringLiteral("PLANTA NORTE"));
      d->accept();
    }
  });
  v->Grilla()->setCurrentCell(0, 0);
  v->EditarCelda();
  if (!v->BotonAplicar()->isEnabled()) return {};
  QPointer<VentanaEmpresas> ventana(v);
  return {v, [v] { v->close(); },
          [](QDialog& caja) {
            auto* m = qobject_cast<QMessageBox*>(&caja);
            ASSERT_NE(m, nullptr);
            m->button(QMessageBox::Yes)->click();
          },
          [&ajustes, ventana] {
            EXPECT_EQ(ajustes.TablaEmpresas[1], "PLANTA NORTE\\Calle 1\\Emples00.dat");
            EXPECT_FALSE(ventana && ventana->isVisible());
          }};
}

// A command of the report window that needs the employee editor's edits
// settled at once, pressed with a new employee not applied: it asks nothing
// and says that it waits for the end; nothing is done, the edit stays.
VentanaLista Aviso(PreguntaEnSesion& t) {
  VentanaListados* v = t.Listados();
  if (!v) return {};
  v->Accion("MenuLegajos")->trigger();
  QPointer<VentanaLegajos1> legajos = Abierta<VentanaLegajos1>();
  if (!legajos) return {};
  // The new employee typed before the session: name, card and number.
  std::vector<QString> entradas = {QStringLiteral("luna"), QStringLiteral("55"), QStringLiteral("55")};
  QTimer escribir;
  QObject::connect(&escribir, &QTimer::timeout, [&entradas] {
    auto* d = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    if (d == nullptr || entradas.empty()) return;
    d->setTextValue(entradas.front());
    entradas.erase(entradas.begin());
    d->accept();
  });
  escribir.start(1);
  legajos->Agregar();
  escribir.stop();
  if (!legajos->BotonAplicar()->isEnabled()) return {};
  const std::string empleados = t.p->Leer("Emples00.TXT");
  return {v, [v] { v->ProceseFich(); }, {},
          [&t, legajos, empleados] {
            EXPECT_TRUE(legajos && legajos->BotonAplicar()->isEnabled());
            EXPECT_EQ(t.p->Leer("Emples00.TXT"), empleados);
          }};
}

TEST_P(PreguntaEnSesion, the_box_left_open_holds_nobody_and_its_answer_does_what_it_asked) {
  ASSERT_NO_FATAL_FAILURE(Iniciar(Via::Separadas, GetParam().anfitrion, {{sim::Modelo::Kora, "00852", "1"}}));
  const VentanaLista ventana = GetParam().abrir(*this);
  ASSERT_TRUE(ventana.pulsar) << "the window did not open ready";

  ASSERT_NO_FATAL_FAILURE(FichadasLentas("00852", kFichadas));

  VentanaComunica* sesion = AbrirSesion();
  ASSERT_NE(sesion, nullptr);
  const std::size_t antes = Marca("00852");
  // The operator presses the command once the session talks to its clock:
  // from a timer, inside the session's wait for the clock's answer, in the
  // window worked in. A box that ran a loop of its own there would keep the
  // press from returning while it is up: it is told, and closed, so that
  // the session can go on.
  bool pulsado = false;
  bool devuelto = false;
  std::vector<std::string> retenidas;
  QTimer operador;
  QObject::connect(&operador, &QTimer::timeout, [&] {
    if (pulsado || Marca("00852") == antes || !LineaOcupada(p->aplicacion->programa().enlace)) return;
    pulsado = true;
    if (ventana.ventana) QApplication::setActiveWindow(ventana.ventana);
    ventana.pulsar();
    devuelto = true;
  });
  QTimer vigia;
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    QDialog* d = pulsado && !devuelto ? Caja() : nullptr;
    if (d == nullptr) return;
    retenidas.push_back(d->metaObject()->className());
    d->reject();
  });
  operador.start(5);
  vigia.start(5);
  ASSERT_NO_FATAL_FAILURE(Comenzar(sesion));
  operador.stop();
  vigia.stop();

  ASSERT_TRUE(pulsado) << "the session ended before the command was pressed";
  EXPECT_EQ(retenidas, std::vector<std::string>{}) << "a box held the session until it was closed";
  // The session ended as without the box, which is still on the screen.
  LeidasYBorradas("00852", kFichadas);
  QDialog* caja = Caja();
  if (GetParam().caja == nullptr) {
    // Said in a notice that holds nobody; nothing asked.
    EXPECT_EQ(caja, nullptr);
    EXPECT_EQ(AvisosEnPantalla(), std::vector<std::string>{TextoEsperaFinDeLinea(kIdiomaEspanol)});
  } else {
    ASSERT_NE(caja, nullptr) << "the box did not stay open";
    EXPECT_STREQ(caja->metaObject()->className(), GetParam().caja);
    ventana.responder(*caja);
    QCoreApplication::processEvents();
  }
  ventana.comprobar();
}

INSTANTIATE_TEST_SUITE_P(
    Ventanas, PreguntaEnSesion,
    ::testing::Values(Caso{"vista_previa", "127.0.226.", "vw::VistaPreviaImpresion", &Vista},
                      Caso{"archivo", "127.0.227.", "QFileDialog", &Archivo},
                      Caso{"pregunta", "127.0.228.", "QMessageBox", &Pregunta},
                      Caso{"texto", "127.0.229.", "QInputDialog", &Texto},
                      Caso{"cierre", "127.0.230.", "QMessageBox", &Cierre},
                      Caso{"aviso", "127.0.231.", nullptr, &Aviso}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace vw::prueba
