// The older fingerprint window as the program opens it, against a
// simulated VORN clock with an older module on each sensor, over TCP on
// loopback: opened from "Administrar huellas", the clock chosen, the
// persons downloaded, the technician's tab, the hand-over to the current
// generation's window and back, and the close that restores the clock.
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "fingerprint/person_data.h"
#include "fingerprint/person_files.h"
#include "fingerprint/person_grid.h"
#include "fingerprint/ui/abm_huellas_old_window.h"
#include "fingerprint/ui/abm_huellas_window.h"
#include "fingerprint/ui/tests/fingerprint_window_bench.h"

namespace vw::prueba {
namespace {

using Banco = BancoHuellas;

// The window opened from its menu, the first clock chosen and its sensor's
// tab shown; null when it did not open.
VentanaABMHuellasOld* AbiertaEnSensor(Banco& b) {
  b.p.aplicacion->ventana().Accion(QStringLiteral("MenuABMHuellas"))->trigger();
  Procesar();
  auto* v = Abierta<VentanaABMHuellasOld>();
  if (v == nullptr) return nullptr;
  v->CBEquipos()->setCurrentIndex(0);
  v->ElegirEquipo(0);
  v->SSTab1()->setCurrentIndex(1);
  return v;
}

TEST(VentanaHuellasAnterior, opens_from_its_menu_downloads_the_sensor_and_restores_the_clock_on_close) {
  Banco b;
  ASSERT_TRUE(b.Abrir());
  QAction* menu = b.p.aplicacion->ventana().Accion(QStringLiteral("MenuABMHuellas"));
  ASSERT_TRUE(menu->isEnabled());
  menu->trigger();
  Procesar();
  auto* v = Abierta<VentanaABMHuellasOld>();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(Abierta<VentanaABMHuellas>(), nullptr);
  EXPECT_EQ(v->windowTitle(), QStringLiteral("Administrador de huellas dactilares"));
  EXPECT_FALSE(v->SSTab1()->isEnabled());
  EXPECT_EQ(v->Label2(0)->text(), QStringLiteral("Nombre"));
  EXPECT_EQ(v->Label2(2)->text(), QStringLiteral("Dato3"));
  ASSERT_EQ(v->CBEquipos()->count(), 2);

  v->CBEquipos()->setCurrentIndex(0);
  v->ElegirEquipo(0);
  EXPECT_TRUE(v->SSTab1()->isEnabled());
  EXPECT_TRUE(v->Sensor(1)->isEnabled());
  EXPECT_TRUE(v->Sensor(2)->isEnabled());
  EXPECT_TRUE(v->Sensor(1)->font().bold());
  EXPECT_FALSE(v->Sensor(2)->font().bold());

  v->SSTab1()->setCurrentIndex(1);
  b.p.dialogos.respuestas.clear();
  v->BajarHuellas();
  Procesar();
  EXPECT_EQ(v->Grid(0)->rowCount(), 5);
  EXPECT_EQ(v->Grid(0)->item(4, 2)->text(), QStringLiteral("APELLIDO5"));
  EXPECT_EQ(v->Label6()->text(), QStringLiteral("5 huellas registradas en el equipo"));
  EXPECT_FALSE(b.p.Leer("FPA00123.TXT").empty());
  v->Grid(0)->setCurrentCell(1, 0);
  EXPECT_EQ(v->Id2Clear()->text(), QStringLiteral("2"));
  b.Grabar(v, "abm_huellas_old_sensor.png");

  // The disk tab lists the files the download wrote.
  v->SSTab1()->setCurrentIndex(2);
  v->Actualizar();
  EXPECT_EQ(v->Grid(1)->rowCount(), 5);
  v->Grid(1)->setCurrentCell(0, 0);
  QTest::keyClick(v->Grid(1), Qt::Key_Return);
  EXPECT_TRUE(v->Desglo()->text().startsWith(QStringLiteral("En el archivo de esta persona (1)")));
  b.Grabar(v, "abm_huellas_old_disco.png");

  // A right click on the hidden spot shows the technician's tab, a left one nothing.
  QTest::mouseClick(v->Label3(), Qt::LeftButton);
  EXPECT_FALSE(v->TabConfiguracionVisible());
  QTest::mouseClick(v->Label3(), Qt::RightButton);
  ASSERT_TRUE(v->TabConfiguracionVisible());
  v->SSTab1()->setCurrentIndex(3);
  v->GetModCfg();
  EXPECT_EQ(v->ModCfg()->text(), QStringLiteral("********"));
  EXPECT_EQ(v->MCCombo(4)->currentText(), QStringLiteral("9600"));
  b.Grabar(v, "abm_huellas_old_config.png");
  QTest::mouseClick(v->Label3(), Qt::RightButton);
  EXPECT_FALSE(v->TabConfiguracionVisible());

  // The verify tab: a caption edited, a finger marked.
  v->SSTab1()->setCurrentIndex(0);
  QTest::mouseDClick(v->Label2(2), Qt::LeftButton);
  ASSERT_TRUE(v->Txt2()->isVisible());
  v->Txt2()->setText(QStringLiteral("Legajo"));
  QTest::keyClick(v->Txt2(), Qt::Key_Return);
  EXPECT_FALSE(v->Txt2()->isVisible());
  EXPECT_EQ(v->Label2(2)->text(), QStringLiteral("Legajo"));
  EXPECT_EQ(b.p.aplicacion->programa().shell.ajustes.TitulosHuella[3], "Legajo");
  EXPECT_EQ(v->Grid(0)->horizontalHeaderItem(3)->text(), QStringLiteral("Legajo"));
  v->MarcarDedo(6);
  EXPECT_EQ(v->Label13()->text(), QStringLiteral("Indice derecho"));
  v->PerData(0)->setText(QStringLiteral("ABC"));
  v->PerData(1)->setText(QStringLiteral("DEFGH"));
  EXPECT_EQ(v->FreeBytes()->text(), QStringLiteral("240 bytes"));
  b.Grabar(v, "abm_huellas_old_verificar.png");

  v->Cerrar();
  Procesar();
  EXPECT_EQ(Abierta<VentanaABMHuellasOld>(), nullptr);
  std::vector<std::string> pasos;
  const auto datos = b.simulador.Datos("00123");
  for (const auto& c : datos->comandos)
    if (c.texto.rfind("W8700", 0) == 0) pasos.push_back(c.texto);
  ASSERT_GE(pasos.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(pasos.end() - 4, pasos.end()),
            (std::vector<std::string>{"W8700FF000000", "W8700FFFF0000", "W8700FF000000", "W870000000000"}));
  b.simulador.Detener();
}

TEST(VentanaHuellasAnterior, opens_on_the_right_index_finger_shows_each_sensor_s_memory_and_an_unreadable_file) {
  Banco b;
  ASSERT_TRUE(b.Abrir());
  std::filesystem::create_directories(b.p.carpeta.Ruta() / "FPPerson");
  b.p.Escribir("FPPerson/Person-7.imd", "");
  b.p.aplicacion->ventana().Accion(QStringLiteral("MenuABMHuellas"))->trigger();
  Procesar();
  auto* v = Abierta<VentanaABMHuellasOld>();
  ASSERT_NE(v, nullptr);
  // The hand picture opens with the "X" on the right index finger.
  for (int i = 0; i < 10; ++i) {
    auto* dedo = v->findChildren<QPushButton*>(QStringLiteral("OpFinger"))[i];
    EXPECT_EQ(dedo->text(), i == 6 ? QStringLiteral("X") : QString()) << i;
  }
  EXPECT_EQ(v->Label13()->text(), QStringLiteral("Indice derecho"));
  b.Grabar(v, "abm_huellas_old_abierta.png");

  // The disk tab lists the unreadable file as such.
  v->SSTab1()->setCurrentIndex(2);
  ASSERT_EQ(v->Grid(1)->rowCount(), 1);
  EXPECT_EQ(v->Grid(1)->item(0, 0)->text(), QStringLiteral("7"));
  EXPECT_EQ(v->Grid(1)->item(0, 1)->text(), QStringLiteral("Archivo Person-7.imd ilegible"));
  EXPECT_EQ(v->Label12()->text(), QStringLiteral("0 huellas guardadas en disco y 1 archivos ilegibles"));

  // An enrolment without a click on the hand takes that finger.
  v->CBEquipos()->setCurrentIndex(0);
  v->ElegirEquipo(0);
  b.Grabar(v, "abm_huellas_old_ilegible.png");
  v->SSTab1()->setCurrentIndex(0);
  v->PerId()->setText(QStringLiteral("7"));
  b.p.dialogos.preguntas.clear();
  b.p.dialogos.respuestas = {Respuesta::Cancel};  // the finger is not placed
  v->Enrolar();
  ASSERT_FALSE(b.p.dialogos.preguntas.empty());
  EXPECT_EQ(b.p.dialogos.preguntas.front().texto, "Coloque el dedo en el sensor");
  std::string inicio;
  b.simulador.ConModuloAnterior("00123", 0, [&](sim::ModuloAnteriorSimulado& m) {
    for (const auto& p : m.Datos().paquetes)
      if (p.opcode == 0x1401) inicio = p.datos;
  });
  EXPECT_EQ(inicio, std::string("\x07\x00\x06\x00", 4));

  // The memory line is the active sensor's: a switch to sensor 2 empties it.
  v->SSTab1()->setCurrentIndex(1);
  v->BajarHuellas();
  Procesar();
  auto* memoria = v->findChild<QLabel*>(QStringLiteral("lblMemoryStatus"));
  ASSERT_NE(memoria, nullptr);
  EXPECT_TRUE(memoria->text().endsWith(QStringLiteral("bytes ocupados")));
  v->ElegirSensor(2);
  Procesar();
  EXPECT_TRUE(memoria->text().isEmpty());
  v->Cerrar();
  b.simulador.Detener();
}

TEST(VentanaHuellasAnterior, a_download_goes_on_past_a_failed_read_and_the_sensor_list_keeps_every_person) {
  Banco b;
  ASSERT_TRUE(b.Abrir(4));
  auto* v = AbiertaEnSensor(b);
  ASSERT_NE(v, nullptr);
  // The module's silence costs a third of a second here, not half a minute.
  v->Administracion().Modulo().Conversacion().esperaMs = 300;
  const std::string cuatro = "Person-1.imd\r\nPerson-2.imd\r\nPerson-3.imd\r\nPerson-4.imd\r\n";
  v->BajarHuellas();
  Procesar();
  ASSERT_EQ(b.PersonasEnModulo(), 4u);
  ASSERT_EQ(b.p.Leer("FPA00123.TXT"), cuatro);

  struct Caso {
    const char* nombre;
    std::function<void(sim::FallasModuloAnterior&)> falla;
    std::vector<std::string> mensajes;  // what the download said, in order
  };
  const std::vector<Caso> casos{
      {"the read of person 2's record unanswered once",
       [](sim::FallasModuloAnterior& f) {
         f.silencioPersona = 2;
         f.silencioPersonaVeces = 1;
       },
       // The silence is said once, in the summary, with whom it cost.
       {"Se bajaron huellas de 3 personas\r\nNo se pudo leer la persona 2 (el sensor no responde)\r\nQuedan en la "
        "lista del sensor, con sus archivos anteriores, 1 personas que no se leyeron"}},
      {"the list read that gives person 2 refused three times",
       [](sim::FallasModuloAnterior& f) {
         f.listadoPersona = 2;
         f.listadoVeces = 3;
         f.listadoFalla = sim::FallaListado::Rechazado;
       },
       {"Se bajaron huellas de 4 personas"}},
  };
  for (const Caso& k : casos) {
    b.Fallas(k.falla);
    b.p.dialogos.preguntas.clear();
    v->BajarHuellas();
    Procesar();
    std::vector<std::string> dichos;
    for (const auto& p : b.p.dialogos.preguntas) dichos.push_back(p.texto);
    EXPECT_EQ(dichos, k.mensajes) << k.nombre;
    // The module holds four persons, and the list still names the four.
    EXPECT_EQ(b.PersonasEnModulo(), 4u) << k.nombre;
    EXPECT_EQ(b.p.Leer("FPA00123.TXT"), cuatro) << k.nombre;
    EXPECT_EQ(v->Grid(0)->rowCount(), 4) << k.nombre;
    EXPECT_EQ(v->Label6()->text(), QStringLiteral("4 huellas registradas en el equipo")) << k.nombre;
  }
  b.Grabar(v, "abm_huellas_old_bajada_con_falla.png");
  v->Cerrar();
  b.simulador.Detener();
}

// Person 9's file holds a finger. 9 enrolled again, and the module's
// answer to the read of 9's record afterwards lost: the enrolment's end
// says both, in one message; "Guardar huellas en el disco" leaves the file
// as it was and says why.
TEST(VentanaHuellasAnterior, a_save_after_an_enrolment_not_read_back_leaves_the_person_s_file_as_it_was) {
  Banco b;
  ASSERT_TRUE(b.Abrir(0));
  auto* v = AbiertaEnSensor(b);
  ASSERT_NE(v, nullptr);
  // The module's silence costs a third of a second here.
  v->Administracion().Modulo().Conversacion().esperaMs = 300;
  const auto enrolar = [&](uint16_t dedo) {
    b.simulador.ConModuloAnterior("00123", 0, [dedo](sim::ModuloAnteriorSimulado& m) {
      m.Colocar({9, dedo, {}});
      m.Colocar({9, dedo, {}});
    });
    v->SSTab1()->setCurrentIndex(0);
    v->MarcarDedo(dedo);
    v->PerId()->setText(QStringLiteral("9"));
    v->Boton("Enrolar")->click();
    Procesar();
  };
  enrolar(6);
  v->SSTab1()->setCurrentIndex(1);
  v->Boton("GuardarHuellas")->click();
  const std::string archivo = b.p.Leer("FPPerson/Person-9.imd");
  ASSERT_FALSE(huella::anterior::LeerRegistroPersona(archivo).biometricos.empty());

  // The clock chosen again: the sensor's grid starts without 9.
  v->CBEquipos()->setCurrentIndex(0);
  v->ElegirEquipo(0);
  b.Fallas([](sim::FallasModuloAnterior& f) {
    f.silencioPersona = 9;
    f.silencioPersonaVeces = 1000;
  });
  b.p.dialogos.preguntas.clear();
  enrolar(7);
  std::vector<std::string> dichos;
  for (const auto& p : b.p.dialogos.preguntas) dichos.push_back(p.texto);
  ASSERT_GE(dichos.size(), 2u);
  EXPECT_EQ(dichos.back(),
            "Enrolamiento exitoso\r\nEl sensor no entreg\xF3 las huellas de la persona 9 tras su enrolamiento (el "
            "sensor no responde)");
  EXPECT_EQ(b.p.dialogos.preguntas.back().ventana, v) << "the message stood over another window";
  v->SSTab1()->setCurrentIndex(1);
  ASSERT_EQ(v->Grid(0)->item(0, 0)->text(), QStringLiteral("9"));
  b.p.dialogos.preguntas.clear();
  v->Boton("GuardarHuellas")->click();
  ASSERT_EQ(b.p.dialogos.preguntas.size(), 1u);
  EXPECT_EQ(b.p.dialogos.preguntas[0].texto,
            "El sensor no entreg\xF3 las huellas de la persona 9 tras su enrolamiento: el archivo Person-9.imd no se "
            "modific\xF3.");
  EXPECT_EQ(b.p.Leer("FPPerson/Person-9.imd"), archivo);
  b.Grabar(v, "abm_huellas_old_guardar_sin_leer.png");
  v->Cerrar();
  b.simulador.Detener();
}

TEST(VentanaHuellasAnterior, each_window_hands_a_clock_of_the_other_generation_to_the_other_window) {
  Banco b;
  ASSERT_TRUE(b.Abrir());
  b.p.aplicacion->ventana().Accion(QStringLiteral("MenuABMHuellas"))->trigger();
  Procesar();
  auto* v = Abierta<VentanaABMHuellasOld>();
  ASSERT_NE(v, nullptr);
  QPointer<VentanaABMHuellasOld> anterior(v);
  v->CBEquipos()->setCurrentIndex(1);
  v->ElegirEquipo(1);
  auto* actual = Abierta<VentanaABMHuellas>();
  ASSERT_NE(actual, nullptr);
  EXPECT_TRUE(b.p.Esperar([&] { return anterior.isNull() || !anterior->isVisible(); }, 60000));

  // And back: the current window's clock choice finds the older modules.
  actual->CBEquipos()->setCurrentIndex(0);
  actual->ElegirEquipo(0);
  Procesar();
  EXPECT_NE(Abierta<VentanaABMHuellasOld>(), nullptr);
  EXPECT_TRUE(b.p.Esperar([&] { return Abierta<VentanaABMHuellas>() == nullptr; }, 60000));
  Abierta<VentanaABMHuellasOld>()->Cerrar();
  b.simulador.Detener();
}

// The persons' files are sent while the operator sorts the disk list by
// name (which turns it around) and presses "Cerrar": each person goes
// once, the window waits for the send, then releases the clock.
TEST(VentanaHuellasAnterior, a_send_of_every_person_owns_its_rows_and_cerrar_waits_for_it) {
  Banco b;
  ASSERT_TRUE(b.Abrir(4));
  auto* v = AbiertaEnSensor(b);
  ASSERT_NE(v, nullptr);
  QPointer<VentanaABMHuellasOld> ventana(v);
  v->BajarHuellas();
  Procesar();
  // Their names run against their ids: 1 is "D", 4 is "A".
  const auto carpeta = b.p.carpeta.Ruta();
  for (uint16_t id = 1; id <= 4; ++id) {
    const auto registro = huella::anterior::LeerArchivoPersona(carpeta, huella::anterior::NombreArchivoPersona(id));
    ASSERT_TRUE(registro) << id;
    huella::anterior::CamposPersona campos{};
    campos[0] = std::string(1, static_cast<char>('A' + 4 - id));
    ASSERT_TRUE(huella::anterior::GrabarArchivoPersona(
        carpeta, id, huella::anterior::RegistroConDatos(*registro, id, campos)));
  }
  v->SSTab1()->setCurrentIndex(2);
  v->Actualizar();
  QTableWidget* d = v->Grid(1);
  ASSERT_EQ(d->rowCount(), 4);
  ASSERT_EQ(d->item(0, 1)->text(), QStringLiteral("D"));

  auto* barra = v->findChild<QProgressBar*>(QStringLiteral("Bar2"));
  ASSERT_NE(barra, nullptr);
  bool ordenada = false, cerrada = false, abiertaTrasCerrar = false;
  std::size_t liberaciones = 0;
  QObject::connect(barra, &QProgressBar::valueChanged, v, [&](int n) {
    if (n == 1 && !ordenada) {
      ordenada = true;
      QTimer::singleShot(0, v, [&] {
        QHeaderView* h = d->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, 5));
      });
    } else if (n == 2 && !cerrada) {
      cerrada = true;
      QTimer::singleShot(0, v, [&] {
        v->Boton("Cerrar")->click();
        abiertaTrasCerrar = ventana && ventana->isVisible();
        for (const std::string& c : b.Comandos("00123")) liberaciones += c == "W870000000000";
      });
    }
  });
  const auto guardadas = [&] {
    std::map<std::string, int> n;
    b.simulador.ConModuloAnterior("00123", 0, [&](sim::ModuloAnteriorSimulado& m) {
      for (const auto& p : m.Datos().paquetes)
        if (p.opcode == 0x1411) ++n[huella::anterior::FilaDeRegistro(p.datos).Id];
    });
    return n;
  };
  b.p.dialogos.preguntas.clear();
  v->Boton("EnviarTodasLasHuellas")->click();
  EXPECT_TRUE(ordenada);
  EXPECT_EQ(d->item(0, 1)->text(), QStringLiteral("A")) << "the list was sorted during the send";
  EXPECT_EQ(guardadas(), (std::map<std::string, int>{{"1", 1}, {"2", 1}, {"3", 1}, {"4", 1}}));
  ASSERT_FALSE(b.p.dialogos.preguntas.empty());
  EXPECT_EQ(b.p.dialogos.preguntas.front().texto, "Se agregaron 4 personas con sus huellas");
  EXPECT_EQ(b.PersonasEnModulo(), 4u);
  EXPECT_TRUE(cerrada);
  EXPECT_TRUE(abiertaTrasCerrar);
  EXPECT_EQ(liberaciones, 0u) << "the clock went on relaying during the send";
  EXPECT_TRUE(b.p.Esperar([&] { return ventana.isNull(); }, 60000));
  EXPECT_EQ(b.Comandos("00123").back(), "W870000000000");
  b.simulador.Detener();
}

// Delete on a sensor-grid row, and a click on a header while the module is
// waited for: the person whose row was pressed leaves the grid and the
// sensor's list, whichever row it is on by then.
TEST(VentanaHuellasAnterior, a_person_deleted_on_the_sensor_leaves_the_list_even_when_it_was_sorted_meanwhile) {
  Banco b;
  ASSERT_TRUE(b.Abrir(3));
  auto* v = AbiertaEnSensor(b);
  ASSERT_NE(v, nullptr);
  v->BajarHuellas();
  Procesar();
  QTableWidget* g = v->Grid(0);
  ASSERT_EQ(g->rowCount(), 3);
  // Person 1 renamed "ZZ": by name it comes last.
  v->SSTab1()->setCurrentIndex(0);
  v->PerId()->setText(QStringLiteral("1"));
  v->PerData(0)->setText(QStringLiteral("ZZ"));
  v->Boton("ChangePersonData")->click();
  v->SSTab1()->setCurrentIndex(1);
  Procesar();
  ASSERT_EQ(g->item(0, 0)->text(), QStringLiteral("1"));
  ASSERT_EQ(g->item(0, 1)->text(), QStringLiteral("ZZ"));

  // Delete on person 1's row; the name header clicked during the wait.
  b.p.dialogos.respuestas = {Respuesta::Yes};
  bool ordenada = false;
  QTimer::singleShot(0, v, [&] {
    QHeaderView* h = g->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, 5));
    ordenada = true;
  });
  g->setCurrentCell(0, 0);
  QTest::keyClick(g, Qt::Key_Delete);
  Procesar();
  EXPECT_TRUE(ordenada);
  ASSERT_EQ(g->rowCount(), 2);
  EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("2"));
  EXPECT_EQ(g->item(1, 0)->text(), QStringLiteral("3"));
  EXPECT_EQ(b.p.Leer("FPA00123.TXT"), "Person-2.imd\r\nPerson-3.imd\r\n");
  b.simulador.ConModuloAnterior("00123", 0, [](sim::ModuloAnteriorSimulado& m) {
    EXPECT_EQ(m.Datos().personas.count(1), 0u);
    EXPECT_EQ(m.Datos().personas.size(), 2u);
  });
  v->Cerrar();
  b.simulador.Detener();
}

// A module that answers a person's status but never gives a person (1412
// silent in both modes) is taken as gone after three silent waits in a
// row, not asked person after person; it is said once.
TEST(VentanaHuellasAnterior, a_module_that_answers_the_status_but_never_gives_a_person_is_taken_as_gone) {
  Banco b;
  ASSERT_TRUE(b.Abrir(3));
  auto* v = AbiertaEnSensor(b);
  ASSERT_NE(v, nullptr);
  v->Administracion().Modulo().Conversacion().esperaMs = 300;
  v->BajarHuellas();
  Procesar();
  const std::string tres = "Person-1.imd\r\nPerson-2.imd\r\nPerson-3.imd\r\n";
  ASSERT_EQ(b.p.Leer("FPA00123.TXT"), tres);
  std::map<int, std::string> archivos;
  for (int id = 1; id <= 3; ++id) archivos[id] = b.p.Leer("FPPerson/Person-" + std::to_string(id) + ".imd");

  const auto lecturas = [&] {
    std::size_t n = 0;
    b.simulador.ConModuloAnterior("00123", 0, [&](sim::ModuloAnteriorSimulado& m) {
      for (const auto& p : m.Datos().paquetes) n += p.opcode == 0x1412;
    });
    return n;
  };
  const std::size_t antes = lecturas();
  b.Fallas([](sim::FallasModuloAnterior& f) { f.silencioLecturas = -1; });
  b.p.dialogos.preguntas.clear();
  v->BajarHuellas();
  Procesar();
  std::vector<std::string> dichos;
  for (const auto& p : b.p.dialogos.preguntas) dichos.push_back(p.texto);
  EXPECT_EQ(dichos, (std::vector<std::string>{
                        "Se bajaron huellas de 0 personas\r\nNo se pudo leer la primera persona (el sensor no "
                        "responde)\r\nNo se pidieron 2 personas: el sensor no responde\r\nQuedan en la lista del "
                        "sensor, con sus archivos anteriores, 3 personas que no se leyeron"}));
  EXPECT_EQ(lecturas() - antes, 3u) << "three silent waits in a row, then no more";
  EXPECT_EQ(b.p.Leer("FPA00123.TXT"), tres);
  for (int id = 1; id <= 3; ++id)
    EXPECT_EQ(b.p.Leer("FPPerson/Person-" + std::to_string(id) + ".imd"), archivos[id]) << id;
  EXPECT_EQ(b.PersonasEnModulo(), 3u);
  b.Fallas([](sim::FallasModuloAnterior& f) { f.silencioLecturas = 0; });
  v->Cerrar();
  b.simulador.Detener();
}

// A person file an earlier version wrote without fingerprints, sent from
// the disk tab over a person the module holds with fingerprints: neither
// button sends it, the module keeps the person's fingerprints and the
// messages name the file; the count says only persons added.
TEST(VentanaHuellasAnterior, a_person_file_without_fingerprints_leaves_the_module_s_fingerprints_and_is_named) {
  Banco b;
  ASSERT_TRUE(b.Abrir(5));
  std::map<uint16_t, sim::PersonaAnterior> antes;
  b.simulador.ConModuloAnterior("00123", 0, [&](sim::ModuloAnteriorSimulado& m) { antes = m.Datos().personas; });
  VentanaABMHuellasOld* v = AbiertaEnSensor(b);
  ASSERT_NE(v, nullptr);
  v->BajarHuellas();
  Procesar();
  huella::anterior::CamposPersona campos{};
  campos[0] = "NOMBRE2";
  ASSERT_TRUE(huella::anterior::GrabarArchivoPersona(
      b.p.carpeta.Ruta(), 2,
      huella::anterior::ArmarRegistroPersona(huella::anterior::ArmarDatosPersona(2, campos), "")));
  v->SSTab1()->setCurrentIndex(2);
  v->Actualizar();
  ASSERT_EQ(v->Grid(1)->rowCount(), 5);
  const std::string conserva =
      "El archivo Person-2.imd no tiene huellas: no se envi\xF3, para no borrar las huellas que el sensor tiene de "
      "la persona 2";

  b.p.dialogos.preguntas.clear();
  v->Id2Send()->setText(QStringLiteral("2"));
  v->Boton("EnviarHuellasDeUnaPersona")->click();
  ASSERT_EQ(b.p.dialogos.preguntas.size(), 1u);
  EXPECT_EQ(b.p.dialogos.preguntas.front().texto, conserva);

  b.p.dialogos.preguntas.clear();
  v->Boton("EnviarTodasLasHuellas")->click();
  ASSERT_EQ(b.p.dialogos.preguntas.size(), 1u);
  EXPECT_EQ(b.p.dialogos.preguntas.front().texto, "Se agregaron 4 personas con sus huellas\r\n" + conserva);
  std::map<uint16_t, sim::PersonaAnterior> despues;
  b.simulador.ConModuloAnterior("00123", 0, [&](sim::ModuloAnteriorSimulado& m) { despues = m.Datos().personas; });
  EXPECT_EQ(despues, antes) << "every person keeps its fingerprints";
  b.Grabar(v, "abm_huellas_old_sin_huellas.png");
  v->Cerrar();
  b.simulador.Detener();
}

// The disk tab's questions hold nobody (a session may be streaming another
// clock under the window): Delete on a person's row and the export over an
// employee file already there leave their box open and do nothing until
// it is answered.
TEST(VentanaHuellasAnterior, the_disk_tab_s_questions_hold_nobody_and_act_when_answered) {
  Banco b;
  ASSERT_TRUE(b.Abrir(3));
  auto* v = AbiertaEnSensor(b);
  ASSERT_NE(v, nullptr);
  v->BajarHuellas();
  v->SSTab1()->setCurrentIndex(2);
  v->Boton("Actualizar")->click();
  Procesar();
  QTableWidget* g = v->Grid(1);
  ASSERT_EQ(g->rowCount(), 3);
  auto& d = b.p.dialogos;
  d.retener = true;
  g->setCurrentCell(1, 0);
  QTest::keyClick(g, Qt::Key_Delete);
  ASSERT_EQ(d.abiertas.size(), 1u);
  EXPECT_EQ(d.abiertas.front().tipo, "Preguntar");
  EXPECT_TRUE(std::filesystem::exists(b.p.entorno.Archivo("FPPerson/Person-2.imd")));
  EXPECT_EQ(g->rowCount(), 3);
  ASSERT_TRUE(d.Responder(Respuesta::Yes));
  Procesar();
  EXPECT_FALSE(std::filesystem::exists(b.p.entorno.Archivo("FPPerson/Person-2.imd")));
  ASSERT_EQ(g->rowCount(), 2);
  EXPECT_EQ(g->item(1, 0)->text(), QStringLiteral("3"));

  b.p.Escribir("Emples00.TXT", "x\r\n");
  v->Boton("Hue2Leg")->click();
  ASSERT_EQ(d.abiertas.size(), 1u);
  EXPECT_EQ(b.p.Leer("Emples00.TXT"), "x\r\n");
  ASSERT_TRUE(d.Responder(Respuesta::Yes));
  const std::string legajos = b.p.Leer("Emples00.TXT");
  EXPECT_EQ(std::count(legajos.begin(), legajos.end(), '\n'), 2);
  d.retener = false;
  v->Cerrar();
  b.simulador.Detener();
}

}  // namespace
}  // namespace vw::prueba
