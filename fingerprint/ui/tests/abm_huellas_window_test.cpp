// The fingerprint administration window as the program opens it, against a
// simulated VORN clock with a module on each sensor, over TCP on loopback.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "fingerprint/names_file.h"
#include "fingerprint/template_file.h"
#include "fingerprint/ui/abm_huellas_window.h"
#include "fingerprint/ui/tests/abm_huellas_bench.h"
#include "platform/qt/qt_text.h"
#include "tools/fingersim/module_options.h"

namespace vw::prueba {
namespace {

using Banco = BancoActual;

// One session from end to end, each stage leaning on the one before it: the clock is chosen first
// so that the tabs have a module to list, the verification and the enrolment go to the sensor that
// choice left active, and the close is judged last from the commands the simulated clock logged.
TEST(VentanaHuellas, opens_from_its_menu_relays_to_both_sensors_and_restores_the_clock_on_close) {
  Banco b;
  ASSERT_TRUE(b.Abrir(4));
  QAction* menu = b.p.aplicacion->ventana().Accion(QStringLiteral("MenuABMHuellas"));
  ASSERT_TRUE(menu->isEnabled());
  menu->trigger();
  QCoreApplication::processEvents();
  VentanaABMHuellas* v = Abierta();
  // Fatal, unlike the checks around it: everything below goes through `v`.
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->windowTitle(), QStringLiteral("Administrador de huellas dactilares"));
  ASSERT_EQ(v->CBEquipos()->count(), 1);
  EXPECT_EQ(v->CBEquipos()->itemText(0), QStringLiteral("Recepcion"));
  EXPECT_FALSE(v->TabParametrosVisible());

  v->CBEquipos()->setCurrentIndex(0);
  // Setting a combo's index from code does not emit `activated`, the signal of a user's pick, so
  // the test makes the choice with a call of its own, giving the same index.
  v->ElegirEquipo(0);
  EXPECT_TRUE(v->Sensor(1)->isEnabled());
  EXPECT_TRUE(v->Sensor(2)->isEnabled());
  EXPECT_TRUE(v->Sensor(2)->font().bold());  // the last sensor chosen
  // The terminal addressed follows the sensor chosen last. The enrolment further down depends on
  // it: its template is looked for in the second sensor's module.
  EXPECT_EQ(v->Administracion().Modulo().Terminal(), 2u);
  v->SSTab1()->setCurrentIndex(1);
  QCoreApplication::processEvents();
  EXPECT_EQ(v->Grid(0)->rowCount(), 4);
  EXPECT_EQ(v->Frame6()->title(), QStringLiteral("4 personas con un total de 8 huellas"));
  v->grab().save(QString::fromStdString((b.p.carpeta.Ruta() / "abm_huellas.png").string()));

  // Verification of user 2's finger: it matches.
  v->SSTab1()->setCurrentIndex(0);
  v->PerId()->setText(QStringLiteral("2"));
  v->Verificar();
  EXPECT_EQ(v->Situacion()->text(), QStringLiteral("HUELLA CORRECTA"));

  // Enrolment of a new person on sensor 2, the quality accepted.
  v->PerId()->setText(QStringLiteral("77"));
  v->PerData0()->setText(QStringLiteral("PEREZ JUAN"));
  v->Enrolar();
  // The window numbers its sensors from 1 and the simulator its modules from 0, so module 1 here
  // is sensor 2.
  const auto d = b.simulador.DatosDeModulo("00123", 1);
  // Fatal because `at(77)` on the next line throws when the person is not there.
  ASSERT_TRUE(d->usuarios.count(77));
  EXPECT_EQ(d->usuarios.at(77).size(), 1u);
  // The file name carries the person's id padded with zeros to ten digits, 77 giving H0000000077.
  // Enrolling leaves a file both in HUELLAS and in its BACK folder.
  EXPECT_TRUE(!b.p.Leer("HUELLAS/H0000000077.hul").empty());
  EXPECT_TRUE(!b.p.Leer("HUELLAS/BACK/H0000000077.hul").empty());

  v->Cerrar();
  QCoreApplication::processEvents();
  EXPECT_EQ(Abierta(), nullptr);
  std::vector<std::string> pasos;
  const auto datos = b.simulador.Datos("00123");
  // Only commands that begin with W8700 are kept: `rfind` with position 0 can match nowhere but at
  // the start of the text.
  for (const auto& c : datos->comandos)
    if (c.texto.rfind("W8700", 0) == 0) pasos.push_back(c.texto);
  // Has to be fatal: with fewer than four commands `end() - 4` would point before the beginning of
  // the vector.
  ASSERT_GE(pasos.size(), 4u);
  const std::vector<std::string> cierre(pasos.end() - 4, pasos.end());
  // Only the last four are compared, in order, so what the opening and the choice of sensors sent
  // earlier does not matter. The all-zero command has to come last, as it is the one that leaves
  // the clock relaying to no sensor.
  EXPECT_EQ(cierre, (std::vector<std::string>{"W8700FF000000", "W8700FFFF0000", "W8700FF000000", "W870000000000"}));
  b.simulador.Detener();
}

// The window opens with both modules answering, and only then does sensor 1's go silent. The clock
// is chosen again to show that one dead sensor costs one dialog and its own button, while the
// other sensor stays usable.
TEST(VentanaHuellas, a_sensor_whose_module_stops_answering_is_told_once_and_disabled_at_the_next_choice) {
  Banco b;
  ASSERT_TRUE(b.Abrir(2));
  VentanaABMHuellas* v = b.Ventana();
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(v->Sensor(1)->isEnabled());
  ASSERT_TRUE(v->Sensor(2)->isEnabled());
  b.p.dialogos.preguntas.clear();
  // The opening has already sent packets to this module, so the count is taken here and only the
  // difference is judged at the end.
  const std::size_t antes = b.simulador.DatosDeModulo("00123", 0)->paquetes.size();
  // With -1 the silence does not wear off after some number of packets: all the sends that the
  // next choice makes to this module go unanswered.
  b.simulador.ConModulo("00123", 0, [](sim::ModuloSimulado& m) { m.Fallas().silencio = -1; });

  v->ElegirEquipo(0);
  // One dialog for the whole choice, although the request was sent four times. Fatal because the
  // next line reads element 0.
  ASSERT_EQ(b.p.dialogos.preguntas.size(), 1u);
  EXPECT_EQ(b.p.dialogos.preguntas[0].texto, "El modulo de huella no responde");
  EXPECT_FALSE(v->Sensor(1)->isEnabled());
  EXPECT_TRUE(v->Sensor(2)->isEnabled());
  EXPECT_TRUE(v->Sensor(2)->font().bold());
  EXPECT_TRUE(v->SSTab1()->widget(0)->isEnabled()) << "sensor 2 answers: the tabs work on it";
  // Sensor 1's module was asked its first parameter, four sends, and nothing more.
  const auto d = b.simulador.DatosDeModulo("00123", 0);
  ASSERT_EQ(d->paquetes.size() - antes, 4u);
  EXPECT_EQ(d->paquetes.back().comando, 0x03);
  b.Foto(v, "sensor_mudo.png");
  v->Cerrar();
  b.simulador.Detener();
}

// A chain in which each stage works on what the last one left: rows marked in the module's list
// become files, one file is renamed and loses two templates, what remains goes back to the module,
// and the module's parameters are changed at the end. A step moved or dropped changes the numbers
// expected after it.
TEST(VentanaHuellas, lists_are_marked_saved_renamed_and_the_module_parameters_sent) {
  Banco b;
  ASSERT_TRUE(b.Abrir(5, 1));
  VentanaABMHuellas* v = b.Ventana();
  ASSERT_NE(v, nullptr);
  v->SSTab1()->setCurrentIndex(1);
  QCoreApplication::processEvents();
  QTableWidget* g = v->Grid(0);
  ASSERT_EQ(g->rowCount(), 5);

  // Marks: a plain press leaves one row marked, Ctrl adds, a plain press on
  // a marked row unmarks it alone, a press in another column changes none.
  Presionar(g, 0, 0);
  Presionar(g, 2, 0);
  EXPECT_EQ(Marcadas(g), (std::vector<int>{2}));
  Presionar(g, 3, 0, Qt::ControlModifier);
  Presionar(g, 1, 0, Qt::ControlModifier);
  // Rows 3 and 1 were added in that order, yet the marks read back in ascending row order.
  EXPECT_EQ(Marcadas(g), (std::vector<int>{1, 2, 3}));
  Presionar(g, 3, 0);
  Presionar(g, 4, 1);
  // From {1, 2, 3}, the plain press on marked row 3 takes out that row alone, and the press on row
  // 4 falls in column 1 and counts for nothing.
  EXPECT_EQ(Marcadas(g), (std::vector<int>{1, 2}));
  b.Foto(v, "marcas.png");
  QPushButton* todas = v->Boton("SeleccionTotal");
  todas->click();
  EXPECT_EQ(Marcadas(g).size(), 5u);
  // The same button works both ways: with every row marked, a second click clears them all and its
  // text offers the selection again.
  todas->click();
  EXPECT_TRUE(Marcadas(g).empty());
  EXPECT_EQ(todas->text(), QStringLiteral("Seleccionar todas las huellas"));
  // A range over column 0 marks every row in it.
  g->setCurrentCell(1, 0);
  // The range's arguments are top, left, bottom and right, so this covers rows 1 and 2 of column
  // 0. The current cell is placed first because moving it changes the selection too.
  g->setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, 0), true);
  EXPECT_EQ(Marcadas(g), (std::vector<int>{1, 2}));

  // Users 2 and 3 saved to disk, with the current cell in another column.
  g->setCurrentCell(4, 1);
  v->GuardarHuellas();
  EXPECT_TRUE(Marcadas(g).empty());
  huella::IdeEnMemoria p;
  huella::ArchivosHuella archivos(b.p.carpeta.Ruta());
  archivos.CargarIdeEnMemoria(2, p);
  // The record holds its numbers as text, with one entry per template: for three templates the
  // count is "03", the qualities are three pairs of digits and the fingers three single digits.
  EXPECT_EQ(p.Cantidad, "03");
  EXPECT_EQ(p.Calidades, "000000");
  EXPECT_EQ(p.Dedos, "012");
  EXPECT_TRUE(archivos.Existe(3));
  // Row 0, user 1, was not marked and so has no file. The save goes by the marks, rows 1 and 2 for
  // users 2 and 3, and not by the current cell, which sits on row 4.
  EXPECT_FALSE(archivos.Existe(1));

  // The disk list; a 35-character name shows whole and is stored cut to 30.
  v->SSTab1()->setCurrentIndex(2);
  QCoreApplication::processEvents();
  QTableWidget* d = v->Grid(1);
  ASSERT_EQ(d->rowCount(), 2);
  EXPECT_EQ(v->Frame7()->title(), QStringLiteral("2 Personas guardadas en disco"));
  d->setCurrentCell(0, 1);
  // The signal is emitted directly in place of a mouse double click; column 1 is the one that
  // holds the name.
  emit d->cellDoubleClicked(0, 1);
  auto* editor = v->findChild<QLineEdit*>(QStringLiteral("EditNom"));
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(editor->isVisible());
  const QString largo = QStringLiteral("GONZALEZ FERNANDEZ MARIA DE LOS ANG");
  editor->setText(largo);
  QTest::keyClick(editor, Qt::Key_Return);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(d->item(0, 1)->text(), largo);
  archivos.CargarIdeEnMemoria(2, p);
  EXPECT_EQ(p.Nombre, "GONZALEZ FERNANDEZ MARIA DE LO");
  const auto nombres = huella::LeerArchivoDeNombres(b.p.carpeta.Ruta());
  // Two persons are on disk but only the renamed one has an entry in the names file, which is
  // where the name longer than 30 characters can survive.
  ASSERT_EQ(nombres.size(), 1u);
  EXPECT_EQ(nombres[0].ide, 2);

  // The detail of person 2: templates 1 and 2 deleted leave the third.
  const std::string tercero = p.Templates.substr(2 * 385, 385);
  d->setCurrentCell(0, 0);
  v->VerHuellasDePersona();
  QTableWidget* t = v->Grid(2);
  ASSERT_TRUE(t->isVisible());
  ASSERT_EQ(t->rowCount(), 4);  // the title and three templates
  EXPECT_EQ(t->item(0, 0)->text(), largo + QStringLiteral(" (2)"));
  // Row 0 is the title, so row n is template n: rows 1 and 2 are the first two templates, fingers
  // 0 and 1.
  Presionar(t, 1, 0);
  Presionar(t, 2, 0, Qt::ControlModifier);
  b.Foto(v, "detalle.png");
  v->BorrarDelDisco();
  archivos.CargarIdeEnMemoria(2, p);
  EXPECT_EQ(p.Cantidad, "01");
  // The template left keeps its own finger number, 2; fingers are not renumbered from 0 after a
  // deletion.
  EXPECT_EQ(p.Dedos, "2");
  EXPECT_EQ(p.Templates, tercero);
  EXPECT_EQ(t->rowCount(), 2);

  // Back to the list: person 2, now with one template, sent to the module.
  v->Volver();
  EXPECT_TRUE(d->isVisible());
  // Row 0 of the disk list is person 2. Person 3, on row 1, stays unmarked, so the dialog below
  // counts one person.
  Presionar(d, 0, 0);
  v->HuellasSelec();
  EXPECT_TRUE(Marcadas(d).empty());
  ASSERT_FALSE(b.p.dialogos.preguntas.empty());
  EXPECT_EQ(b.p.dialogos.preguntas.back().texto, "Se agregaron 1 personas con sus huellas");
  // A slot on disk is 385 characters and the module holds 384 of them, so the last character is
  // dropped before comparing.
  EXPECT_EQ(b.simulador.DatosDeModulo("00123", 0)->usuarios.at(2), std::vector<std::string>{tercero.substr(0, 384)});

  // The module parameters: "Scaneo Free" with "No responde" writes
  // Autoresponse 3 and then 0; a new terminal id addresses what follows.
  v->AlternarTabParametros();
  ASSERT_TRUE(v->TabParametrosVisible());
  v->SSTab1()->setCurrentIndex(3);
  QCoreApplication::processEvents();
  v->findChild<QComboBox*>(QStringLiteral("MCCombo132"))->setCurrentIndex(1);
  v->findChild<QComboBox*>(QStringLiteral("MCCombo130"))->setCurrentIndex(0);
  auto* tid = v->findChild<QLineEdit*>(QStringLiteral("Tid109"));
  // Selecting the old text first makes the typed 5 replace it instead of being added to it.
  tid->selectAll();
  QTest::keyClicks(tid, QStringLiteral("5"));
  b.Foto(v, "parametros.png");
  v->SendModCfg();
  EXPECT_EQ(v->findChild<QLabel*>(QStringLiteral("Label18"))->text(), QStringLiteral("Parametros enviados"));
  // Reading the parameters back after the send gives packets that go out under the new terminal
  // id; the checks on the last packet below rest on this.
  v->GetModCfg();
  const auto m = b.simulador.DatosDeModulo("00123", 0);
  ASSERT_TRUE(m);
  std::vector<uint32_t> autoresponse;
  for (const auto& k : m->paquetes)
    if (k.comando == 0x01 && k.flag == 130) autoresponse.push_back(k.size);
  // The value travels in the packet's size field as a character code, not as a number: '3' is 51
  // and '0' is 48.
  EXPECT_EQ(autoresponse, (std::vector<uint32_t>{'3', '0'}));
  EXPECT_EQ(m->terminal, 5);
  EXPECT_EQ(m->paquetes.back().terminal, 5);
  // The id in the packet shows only what the window sent; this shows that the module took it as
  // its own.
  EXPECT_TRUE(m->paquetes.back().atendido);
  EXPECT_EQ(tid->text(), QStringLiteral("5"));

  v->close();  // the close box runs "Cerrar"
  QCoreApplication::processEvents();
  EXPECT_EQ(Abierta(), nullptr);
  b.simulador.Detener();
}


// The module already holds persons 10, 11 and 12, the same ids as the three unreadable files, so a
// bad file that was sent after all would show as an entry lost or changed.
TEST(VentanaHuellas, template_files_that_cannot_be_read_whole_are_listed_as_such_and_never_sent) {
  Banco b;
  const std::string t101 = sim::TemplateDePrueba(101), t102 = sim::TemplateDePrueba(102),
                    t111 = sim::TemplateDePrueba(111), t112 = sim::TemplateDePrueba(112),
                    t121 = sim::TemplateDePrueba(121), t131 = sim::TemplateDePrueba(131);
  ASSERT_TRUE(b.Abrir(0, 1, [&](sim::ConfiguracionReloj& r) {
    r.modulos[0].usuarios = {{10, {t101, t102}}, {11, {t111, t112}}, {12, {t121}}};
  }));
  // On disk: H10 empty, H11 cut inside its second template, H12 seven bytes
  // of garbage, H13 whole.
  b.Archivo(11, "ONCE", {t111, t112});
  // Keeps 626 characters: the 41 ahead of the templates, the whole first template of 385, and 200
  // of the second one's 385.
  const std::string h11 = b.Disco(11).substr(0, 35 + 6 + 385 + 200);
  // Seven bytes: the hex escape ends at the "g", which is not a hex digit, so the text is byte 1
  // followed by "garbag".
  const std::string h12 = "\x01garbag";
  b.p.Escribir("HUELLAS/H0000000010.hul", "");
  b.p.Escribir("HUELLAS/H0000000011.hul", h11);
  b.p.Escribir("HUELLAS/H0000000012.hul", h12);
  b.Archivo(13, "TRECE", {t131});
  const auto antes = b.Modulo();
  ASSERT_EQ(antes.size(), 3u);
  VentanaABMHuellas* v = b.Ventana();
  ASSERT_NE(v, nullptr);

  v->SSTab1()->setCurrentIndex(2);
  QCoreApplication::processEvents();
  QTableWidget* d = v->Grid(1);
  ASSERT_EQ(d->rowCount(), 4);
  for (int r = 0; r < 3; ++r) {
    // Eight zeros and the two digits of 10 + r make up the ten digits of the file name.
    EXPECT_EQ(d->item(r, 1)->text(), QStringLiteral("Archivo H00000000%1.hul ilegible").arg(10 + r));
    EXPECT_EQ(d->item(r, 2)->text(), QString());
  }
  EXPECT_EQ(d->item(3, 1)->text(), QStringLiteral("TRECE"));
  EXPECT_EQ(v->Frame7()->title(), QStringLiteral("1 Personas guardadas en disco y 3 archivos ilegibles"));
  b.Foto(v, "abm_huellas_ilegibles.png");

  // The detail of an unreadable file is not shown, and its name is not edited.
  b.p.dialogos.preguntas.clear();
  d->setCurrentCell(1, 0);
  v->VerHuellasDePersona();
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(Textos(b.p.dialogos),
            (std::vector<std::string>{"Archivo H0000000011.hul ilegible: no se puede leer entero."}));
  // The same signal that opens the name editor on a readable row. The editor is there but must
  // stay hidden.
  emit d->cellDoubleClicked(1, 1);
  EXPECT_FALSE(v->findChild<QLineEdit*>(QStringLiteral("EditNom"))->isVisible());

  // All four sent: only 13 reaches the module, which keeps 10, 11 and 12 as
  // they were; the files stay as they were too.
  v->Boton("SelAllDisco")->click();
  b.p.dialogos.preguntas.clear();
  v->HuellasSelec();
  EXPECT_EQ(Textos(b.p.dialogos),
            (std::vector<std::string>{"Se agregaron 1 personas con sus huellas\r\nNo se enviaron los archivos "
                                      "ilegibles H0000000010.hul, H0000000011.hul, H0000000012.hul."}));
  auto despues = b.Modulo();
  EXPECT_EQ(despues.at(13), std::vector<std::string>{t131});
  // Person 13 is the one change expected; with it taken out, the rest must equal the copy made
  // before the window opened.
  despues.erase(13);
  EXPECT_EQ(despues, antes);
  const auto m = *b.simulador.DatosDeModulo("00123", 0);
  // Equal contents alone would not tell an untouched person from one deleted and written back.
  // 0x16 is the command that goes out for a person ahead of the upload, so a count of zero shows
  // that nothing was begun for these three.
  for (uint32_t id : {10u, 11u, 12u}) EXPECT_EQ(PaquetesDe(m, 0x16, id), 0u) << id;
  EXPECT_EQ(Marcadas(d), (std::vector<int>{0, 1, 2})) << "what was not sent stays marked";
  EXPECT_EQ(b.Disco(10), "");
  EXPECT_EQ(b.Disco(11), h11);
  EXPECT_EQ(b.Disco(12), h12);
  v->Cerrar();
  b.simulador.Detener();
}

TEST(VentanaHuellas, an_enrolment_the_module_refuses_is_said_and_the_file_keeps_what_it_held) {
  Banco b;
  const std::string t1 = sim::TemplateDePrueba(771), t2 = sim::TemplateDePrueba(781), t3 = sim::TemplateDePrueba(782);
  ASSERT_TRUE(b.Abrir(0, 1, [&](sim::ConfiguracionReloj& r) {
    r.modulos[0].usuarios = {{77, {t1}}, {78, {t2, t3}}};
    // The module stores one upload, then refuses every one with 0x6D.
    r.modulos[0].fallasIniciales.subidaRechazada = -1;
    // One upload has to succeed for the case to be reached: with none accepted, the person's
    // earlier template could not be sent back either.
    r.modulos[0].fallasIniciales.subidasAceptadas = 1;
  }));
  b.Archivo(77, "PEREZ JUAN", {t1});
  b.Archivo(78, "GOMEZ ANA", {t2, t3});
  const std::string h77 = b.Disco(77);
  const std::string h78 = b.Disco(78).substr(0, 35 + 6 + 385 + 100);  // cut inside its second template
  b.p.Escribir("HUELLAS/H0000000078.hul", h78);
  VentanaABMHuellas* v = b.Ventana();
  ASSERT_NE(v, nullptr);

  // Person 77: the finger is scanned, its template refused when sent back
  // with the person's other one. The module keeps the person as the file
  // has it; the file is not touched.
  b.p.dialogos.preguntas.clear();
  v->PerId()->setText(QStringLiteral("77"));
  v->PerData0()->setText(QStringLiteral("PEREZ JUAN"));
  v->Enrolar();
  // The dialog texts are compared in a single-byte encoding, in which \xF3 is the accented o.
  EXPECT_EQ(Textos(b.p.dialogos),
            (std::vector<std::string>{"Calidad de enrolamiento =  90",
                                      "Enrolamiento defectuoso\r\nEl sensor rechaz\xF3 la huella nueva: la huella "
                                      "nueva no se guard\xF3 y el archivo H0000000077.hul no se modific\xF3."}));
  EXPECT_EQ(v->Label5()->text(), QStringLiteral("Fin de enrolamiento"));
  // The module ends with the earlier template alone, just as it began, so module and file still
  // agree about the person.
  EXPECT_EQ(b.Modulo().at(77), std::vector<std::string>{t1});
  EXPECT_EQ(b.Disco(77), h77);
  EXPECT_EQ(b.p.Leer("HUELLAS/BACK/H0000000077.hul"), h77);

  // Person 78, whose file is cut: nothing is scanned, nothing written.
  const auto d = *b.simulador.DatosDeModulo("00123", 0);
  b.p.dialogos.preguntas.clear();
  v->PerId()->setText(QStringLiteral("78"));
  v->PerData0()->setText(QStringLiteral("GOMEZ ANA"));
  v->Enrolar();
  EXPECT_EQ(Textos(b.p.dialogos),
            (std::vector<std::string>{"Archivo H0000000078.hul ilegible: no se le agrega una huella.\r\n"
                                      "Gu\xE1rdelo de nuevo desde el sensor o b\xF3rrelo del disco."}));
  // `d` is a copy made before this second enrolment, so equal sizes mean that not one packet went
  // out: the cut file is noticed before the finger is asked for.
  EXPECT_EQ(b.simulador.DatosDeModulo("00123", 0)->paquetes.size(), d.paquetes.size()) << "the module is not asked";
  EXPECT_EQ(b.Modulo().at(78), (std::vector<std::string>{t2, t3}));
  EXPECT_EQ(b.Disco(78), h78);
  b.Foto(v, "enrolamiento_rechazado.png");
  v->Cerrar();
  b.simulador.Detener();
}

// A person is deleted from the module before being uploaded again, so a stop between the two steps
// leaves the module without that person. The test brings the stop into that gap and checks that
// the operator is told who was lost.
TEST(VentanaHuellas, parar_while_a_person_is_deleted_before_its_upload_names_the_person_the_module_lost) {
  Banco b;
  const std::string a = sim::TemplateDePrueba(1), c = sim::TemplateDePrueba(2), e = sim::TemplateDePrueba(3),
                    f = sim::TemplateDePrueba(4);
  ASSERT_TRUE(b.Abrir(0, 1, [&](sim::ConfiguracionReloj& r) { r.modulos[0].usuarios = {{10, {a, c}}, {11, {e, f}}}; }));
  b.Archivo(10, "DIEZ", {a, c});
  b.Archivo(11, "ONCE", {e, f});
  const auto antes = b.Modulo();
  VentanaABMHuellas* v = b.Ventana();
  ASSERT_NE(v, nullptr);
  v->SSTab1()->setCurrentIndex(2);
  QCoreApplication::processEvents();
  QTableWidget* d = v->Grid(1);
  ASSERT_EQ(d->rowCount(), 2);
  v->Boton("SelAllDisco")->click();
  ASSERT_EQ(Marcadas(d), (std::vector<int>{0, 1}));
  // Person 10 is in: its row is unmarked. The module is slow to confirm the
  // delete that comes next, person 11's, and the operator presses "Parar"
  // meanwhile.
  bool parado = false;
  // The list's own change of marks serves as the cue: the slot runs inside `HuellasSelec`, each
  // time a row changes, and acts only when row 1 is the one mark left, which is when person 10 is
  // done. `parado` keeps it to a single run, since later changes of the list would call it again.
  QObject::connect(d->model(), &QAbstractItemModel::dataChanged, v, [&] {
    if (parado || Marcadas(d) != std::vector<int>{1}) return;
    parado = true;
    b.simulador.ConModulo("00123", 0, [](sim::ModuloSimulado& m) {
      m.Fallas().ocupado = 1;
      m.Fallas().demoraOcupadoMs = 300;
    });
    // Queued and not clicked on the spot, so that the press arrives from the event loop while the
    // window waits out the 300 ms, as an operator's would, and not from within the change of
    // marks.
    QTimer::singleShot(0, v->Boton("para"), &QPushButton::click);
  });
  b.p.dialogos.preguntas.clear();
  v->HuellasSelec();
  // If the cue never came, the send ran to its end without a stop and the checks below would be
  // about another case.
  ASSERT_TRUE(parado);
  EXPECT_EQ(Textos(b.p.dialogos),
            (std::vector<std::string>{"Se agregaron 1 personas con sus huellas\r\nEnv\xEDo detenido por el operador: "
                                      "no se enviaron las personas 11.\r\nEl sensor qued\xF3 sin las huellas de las "
                                      "personas 11."}));
  const auto m = *b.simulador.DatosDeModulo("00123", 0);
  // The delete went out once and no template followed it, which places the stop exactly between
  // the two.
  EXPECT_EQ(PaquetesDe(m, 0x16, 11), 1u);
  EXPECT_EQ(PaquetesDe(m, 0x07, 11), 0u) << "stopped before its first template";
  EXPECT_EQ(m.usuarios.at(10), antes.at(10));
  EXPECT_EQ(m.usuarios.count(11), 0u);
  // Person 11 stays marked, so pressing send again is enough to put the person back from the file.
  EXPECT_EQ(Marcadas(d), (std::vector<int>{1}));
  EXPECT_FALSE(v->Boton("para")->isVisible());
  v->Cerrar();
  b.simulador.Detener();
}

// The module takes every template but never answers their commit: the
// person is not counted as added and stays marked, to be sent again.
TEST(VentanaHuellas, a_person_whose_commit_goes_unanswered_stays_marked_and_is_said_unconfirmed) {
  Banco b;
  const std::string a = sim::TemplateDePrueba(1);
  // The fault lasts for far more commits than one person needs, so repeating the commit does not
  // get an answer either.
  ASSERT_TRUE(b.Abrir(0, 1, [](sim::ConfiguracionReloj& r) { r.modulos[0].fallasIniciales.fijadoMudo = 100; }));
  b.Archivo(10, "DIEZ", {a});
  VentanaABMHuellas* v = b.Ventana();
  ASSERT_NE(v, nullptr);
  v->SSTab1()->setCurrentIndex(2);
  QCoreApplication::processEvents();
  QTableWidget* d = v->Grid(1);
  ASSERT_EQ(d->rowCount(), 1);
  v->Boton("SelAllDisco")->click();
  b.p.dialogos.preguntas.clear();
  // Goes through the button here, where the other tests call the method, so the button's
  // connection is covered as well.
  v->Boton("HuellasSelec")->click();
  EXPECT_EQ(Textos(b.p.dialogos),
            std::vector<std::string>{"Se agregaron 0 personas con sus huellas\r\n"
                                     "El modulo de huella no responde: no contest\xF3 a todo lo pedido en el env\xEDo "
                                     "de las personas 10.\r\n"
                                     "Lo enviado de la persona 10 qued\xF3 en el sensor sin confirmar."});
  // Marked although the module holds the template: the mark follows what was confirmed, and
  // sending the person again is the way to settle it.
  EXPECT_EQ(Marcadas(d), (std::vector<int>{0}));
  EXPECT_EQ(b.Modulo().at(10), std::vector<std::string>{a}) << "the module took it; only the replies were lost";
  v->Cerrar();
  b.simulador.Detener();
}

// The fault is there before the window opens, unlike the test where a module falls silent later.
// Sensor 2 is normally the one left chosen, so its failure has to bring the terminal, the bold
// button and the clock's relay back to sensor 1 together.
TEST(VentanaHuellas, a_clock_whose_sensor_2_does_not_answer_is_worked_on_through_sensor_1) {
  Banco b;
  ASSERT_TRUE(b.Abrir(0, 2, [](sim::ConfiguracionReloj& r) {
    r.modulos[0].usuarios = sim::UsuariosDePrueba(3);
    r.modulos[1].fallasIniciales.silencio = -1;
  }));
  VentanaABMHuellas* v = b.Ventana();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(Textos(b.p.dialogos), std::vector<std::string>{"El modulo de huella no responde"});
  EXPECT_TRUE(v->Sensor(1)->isEnabled());
  EXPECT_TRUE(v->Sensor(1)->font().bold());
  EXPECT_FALSE(v->Sensor(2)->isEnabled());
  EXPECT_FALSE(v->Sensor(2)->font().bold());
  EXPECT_EQ(v->Administracion().Modulo().Terminal(), 1u);
  EXPECT_EQ(b.Pasos().back(), "W8700FF00") << "the clock relays to sensor 1 again";
  v->SSTab1()->setCurrentIndex(1);
  QCoreApplication::processEvents();
  EXPECT_TRUE(v->SSTab1()->widget(1)->isEnabled());
  EXPECT_EQ(v->Grid(0)->rowCount(), 3);
  EXPECT_EQ(v->Frame6()->title(), QStringLiteral("3 personas con un total de 6 huellas"));
  b.Foto(v, "sensor2_mudo.png");
  v->Cerrar();
  b.simulador.Detener();
}

TEST(VentanaHuellas, a_clock_choice_no_sensor_answers_leaves_no_clock_and_the_tabs_ask_no_module) {
  Banco b;
  ASSERT_TRUE(b.Abrir(2, 2, [](sim::ConfiguracionReloj& r) {
    for (auto& m : r.modulos) m.fallasIniciales.silencio = -1;
  }));
  VentanaABMHuellas* v = b.Ventana();
  ASSERT_NE(v, nullptr);
  // Two silent sensors, but still a single dialog for the choice.
  EXPECT_EQ(Textos(b.p.dialogos), std::vector<std::string>{"El modulo de huella no responde"});
  EXPECT_EQ(v->Administracion().Eleccion().EquipoSeleccionado, 0);
  // No clock is 0 in the choice and -1 in the combo; both have to be reset, or the window would
  // show a clock that it is not working on.
  EXPECT_EQ(v->CBEquipos()->currentIndex(), -1);
  EXPECT_EQ(b.Pasos().back(), "W870000000000") << "the clock stops relaying";
  EXPECT_FALSE(v->Sensor(1)->isEnabled());
  EXPECT_FALSE(v->Sensor(2)->isEnabled());
  EXPECT_FALSE(v->Sensor(1)->font().bold() || v->Sensor(2)->font().bold());
  const std::size_t antes = b.Paquetes();
  // Each index differs from the one before it, so every step is a real change of tab, and tab 1 is
  // entered twice to show that a second visit asks nothing either.
  for (int tab : {1, 2, 0, 1}) {
    v->SSTab1()->setCurrentIndex(tab);
    QCoreApplication::processEvents();
    EXPECT_FALSE(v->SSTab1()->widget(tab)->isEnabled()) << tab;
  }
  EXPECT_EQ(b.Paquetes(), antes) << "no module was asked";
  EXPECT_EQ(v->Grid(0)->rowCount(), 0);
  // Still the one dialog from the opening: visiting the tabs adds none.
  EXPECT_EQ(Textos(b.p.dialogos).size(), 1u);
  v->Cerrar();
  QCoreApplication::processEvents();
  EXPECT_EQ(Abierta(), nullptr);
  b.simulador.Detener();
}

}  // namespace
}  // namespace vw::prueba
