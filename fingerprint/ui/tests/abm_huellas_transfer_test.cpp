// The transfers of the fingerprint administration window between the
// module and the template files, driven as the operator drives them (the
// disk or module list, "Seleccionar todas las huellas", the send or save
// button, "Cerrar", "Ver huellas de esta persona"), against a simulated
// module that refuses, fills up, stays silent or answers late: every time,
// the module's templates per person and the files on disk are counted
// before and after, and whatever the module no longer holds is said by
// name.
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fingerprint/ui/tests/abm_huellas_bench.h"
#include "tools/fingersim/module_options.h"

namespace vw::prueba {
namespace {

using Banco = BancoActual;
using Usuarios = std::map<uint32_t, std::vector<std::string>>;

// Module faults by their options, as the simulator's command line takes them.
void Fallas(Banco& b, const std::vector<std::string>& opciones) {
  sim::FallasModulo f;
  for (const std::string& o : opciones) {
    std::string error;
    ASSERT_TRUE(sim::AplicarFallaModulo(o, f, error)) << error;
  }
  b.simulador.ConModulo("00123", 0, [&](sim::ModuloSimulado& m) { m.Fallas() = f; });
}
void Falla(Banco& b, const std::string& opcion) { Fallas(b, {opcion}); }

// The disk list shown, every person on it marked.
QTableWidget* DiscoMarcado(VentanaABMHuellas* v) {
  v->SSTab1()->setCurrentIndex(2);
  QCoreApplication::processEvents();
  v->Boton("SelAllDisco")->click();
  return v->Grid(1);
}

// Every person of the disk list marked and sent, the module's faults set
// first; the disk list.
QTableWidget* EnviarDisco(Banco& b, VentanaABMHuellas* v, const std::vector<std::string>& fallas) {
  QTableWidget* d = DiscoMarcado(v);
  Fallas(b, fallas);
  b.p.dialogos.preguntas.clear();
  v->Boton("HuellasSelec")->click();
  return d;
}

// Runs `hacer` once, from the event loop, when the send's progress reaches
// `valor` (a template stored for each step past the first): the module is
// then being waited for, and the operator's click lands in that wait.
void AlProgreso(VentanaABMHuellas* v, int valor, std::function<void()> hacer) {
  auto* barra = v->findChild<QProgressBar*>(QStringLiteral("Bar2"));
  ASSERT_NE(barra, nullptr);
  auto hecho = std::make_shared<bool>(false);
  QObject::connect(barra, &QProgressBar::valueChanged, v, [=](int n) {
    if (*hecho || n < valor) return;
    *hecho = true;
    QTimer::singleShot(0, v, hacer);
  });
}

TEST(VentanaHuellasEnvio, a_delete_the_module_does_not_confirm_stops_that_person_s_send_and_says_so) {
  Banco b;
  const auto a = Plantillas(101, 2), c = Plantillas(111, 2), e = Plantillas(121, 3);
  ASSERT_TRUE(b.Abrir(0, 1, [&](sim::ConfiguracionReloj& r) { r.modulos[0].usuarios = {{10, a}, {11, {e[0]}}}; }));
  b.Archivo(10, "DIEZ", c);
  b.Archivo(11, "ONCE", {e[1]});
  const Usuarios antes = b.Modulo();
  const std::string h10 = b.Disco(10), h11 = b.Disco(11);
  VentanaABMHuellas* v = b.Ventana();
  ASSERT_NE(v, nullptr);

  // The send of 10 and 11: 10's delete goes unanswered, each of its four
  // sends. Nothing of its file goes onto what the module still holds, and
  // a module that did not answer is not asked for 11.
  QTableWidget* d = DiscoMarcado(v);
  ASSERT_EQ(Marcadas(d), (std::vector<int>{0, 1}));
  Falla(b, "borrado-mudo=4");
  b.p.dialogos.preguntas.clear();
  v->Boton("HuellasSelec")->click();
  EXPECT_EQ(Textos(b.p.dialogos),
            (std::vector<std::string>{"Se agregaron 0 personas con sus huellas\r\n"
                                      "El modulo de huella no responde: no se agregaron las personas 10, 11.\r\n"
                                      "El sensor no confirm\xF3 el borrado de las personas 10: no se les enviaron "
                                      "sus huellas."}));
  EXPECT_EQ(b.Modulo(), antes) << "10 keeps its 2 templates, not 4";
  const auto m = *b.simulador.DatosDeModulo("00123", 0);
  EXPECT_EQ(PaquetesDe(m, 0x16, 10), 4u);
  EXPECT_EQ(PaquetesDe(m, 0x07, 10), 0u);
  EXPECT_EQ(PaquetesDe(m, 0x16, 11), 0u);
  EXPECT_EQ(Marcadas(d), (std::vector<int>{0, 1})) << "neither was added: both stay marked";
  EXPECT_EQ(b.Disco(10), h10);
  EXPECT_EQ(b.Disco(11), h11);

  // An enrolment of 10 whose file (3 templates) and module (2) differ,
  // the operator going on: the new finger is scanned, the delete that
  // should clear the module's 2 goes unanswered, and nothing is uploaded
  // onto them.
  b.Archivo(10, "DIEZ", e);
  const std::string h10e = b.Disco(10);
  b.p.dialogos.preguntas.clear();
  b.p.dialogos.respuestas = {Respuesta::Ok, Respuesta::Ok};  // "No coincide...", the quality
  v->SSTab1()->setCurrentIndex(0);
  v->PerId()->setText(QStringLiteral("10"));
  v->PerData0()->setText(QStringLiteral("DIEZ"));
  Falla(b, "borrado-mudo=4");
  v->Boton("Enrolar")->click();
  EXPECT_EQ(Textos(b.p.dialogos),
            (std::vector<std::string>{"No coincide el disco con el sensor", "Calidad de enrolamiento =  90",
                                      "Enrolamiento defectuoso\r\nEl modulo de huella no responde: el sensor no "
                                      "confirm\xF3 el borrado de la persona 10; la huella nueva no se guard\xF3 y "
                                      "el archivo H0000000010.hul no se modific\xF3."}));
  const Usuarios despues = b.Modulo();
  ASSERT_EQ(despues.at(10).size(), 3u) << "its 2 and the finger scanned, not the file's 3 on top";
  EXPECT_EQ(std::vector<std::string>(despues.at(10).begin(), despues.at(10).begin() + 2), a);
  EXPECT_EQ(PaquetesDe(*b.simulador.DatosDeModulo("00123", 0), 0x07, 10), 0u);
  EXPECT_EQ(b.Disco(10), h10e);
  v->Cerrar();
  b.simulador.Detener();
}

TEST(VentanaHuellasEnvio, whatever_ends_a_send_every_person_the_module_no_longer_holds_is_named) {
  const auto a = Plantillas(101, 2), c = Plantillas(111, 3), e = Plantillas(121, 1), f = Plantillas(131, 1),
             x = Plantillas(201, 3);
  struct Caso {
    const char* nombre;
    std::function<void(sim::ConfiguracionModulo&)> modulo;
    std::string falla;  // "" none
    Usuarios quedan;    // what the module holds afterwards
    std::string mensaje;
  };
  const std::vector<Caso> casos{
      {"every upload refused", [&](sim::ConfiguracionModulo& m) { m.usuarios = {{10, a}, {11, e}}; },
       "subida-rechazada", {},
       "Se agregaron 0 personas con sus huellas\r\nEl sensor rechaz\xF3 las huellas de las personas 10, 11.\r\n"
       "El sensor qued\xF3 sin las huellas de las personas 10, 11."},
      // Once 10 is deleted the module holds 3 templates: 10's first two
      // fit, the third does not.
      {"the module full",
       [&](sim::ConfiguracionModulo& m) {
         m.usuarios = {{10, a}, {20, x}};
         m.capacidad = 5;
       },
       "", {{20, x}},
       "Se agregaron 0 personas con sus huellas\r\nEl sensor est\xE1 lleno: no se agregaron las personas 10, 11."
       "\r\nEl sensor qued\xF3 sin las huellas de las personas 10."},
  };
  for (const Caso& k : casos) {
    Banco b;
    ASSERT_TRUE(b.Abrir(0, 1, [&](sim::ConfiguracionReloj& r) { k.modulo(r.modulos[0]); })) << k.nombre;
    b.Archivo(10, "DIEZ", c);
    b.Archivo(11, "ONCE", f);
    const std::string h10 = b.Disco(10), h11 = b.Disco(11);
    VentanaABMHuellas* v = b.Ventana();
    ASSERT_NE(v, nullptr) << k.nombre;
    QTableWidget* d = EnviarDisco(b, v, k.falla.empty() ? std::vector<std::string>{} : std::vector{k.falla});
    EXPECT_EQ(Textos(b.p.dialogos), std::vector<std::string>{k.mensaje}) << k.nombre;
    EXPECT_EQ(b.Modulo(), k.quedan) << k.nombre;
    EXPECT_EQ(Marcadas(d), (std::vector<int>{0, 1})) << k.nombre;
    EXPECT_EQ(b.Disco(10), h10) << k.nombre;
    EXPECT_EQ(b.Disco(11), h11) << k.nombre;
    v->Cerrar();
    b.simulador.Detener();
  }
}

TEST(VentanaHuellasEnvio, a_download_short_of_the_listed_templates_leaves_the_file_as_it_was_and_says_so) {
  Banco b;
  const auto a = Plantillas(101, 2), c = Plantillas(111, 2), e = Plantillas(121, 2);
  ASSERT_TRUE(b.Abrir(0, 1, [&](sim::ConfiguracionReloj& r) { r.modulos[0].usuarios = {{10, a}, {11, c}, {12, e}}; }));
  b.Archivo(10, "DIEZ", {a[0]});
  const std::string h10 = b.Disco(10);
  const Usuarios antes = b.Modulo();
  VentanaABMHuellas* v = b.Ventana();
  ASSERT_NE(v, nullptr);
  v->SSTab1()->setCurrentIndex(1);
  QCoreApplication::processEvents();
  QTableWidget* g = v->Grid(0);
  ASSERT_EQ(g->rowCount(), 3);
  v->Boton("SeleccionTotal")->click();
  // 10's first template comes, its second is answered "no such template";
  // so is 11's first. 12 comes whole.
  Falla(b, "bajada-inexistente=2:1");
  b.p.dialogos.preguntas.clear();
  v->Boton("GuardarHuellas")->click();
  EXPECT_EQ(Textos(b.p.dialogos),
            (std::vector<std::string>{"El sensor entreg\xF3 1 de las 2 huellas de la persona 10: el archivo "
                                      "H0000000010.hul no se modific\xF3.\r\nEl sensor entreg\xF3 0 de las 2 "
                                      "huellas de la persona 11: no se guard\xF3."}));
  EXPECT_EQ(b.Disco(10), h10);
  EXPECT_FALSE(huella::ArchivosHuella(b.p.carpeta.Ruta()).Existe(11));
  huella::IdeEnMemoria p;
  ASSERT_EQ(huella::ArchivosHuella(b.p.carpeta.Ruta()).CargarIdeEnMemoria(12, p), huella::LecturaHuella::Leida);
  EXPECT_EQ(p.Templates, e[0] + "\n" + e[1] + "\n");
  EXPECT_EQ(Marcadas(g), (std::vector<int>{0, 1})) << "the two not saved stay marked";
  EXPECT_EQ(b.Modulo(), antes);
  v->Cerrar();
  b.simulador.Detener();
}

TEST(VentanaHuellasEnvio, cerrar_during_a_send_waits_for_it_and_only_then_releases_the_clock) {
  Banco b;
  const auto c = Plantillas(111, 3);
  ASSERT_TRUE(b.Abrir(0, 1));
  b.Archivo(10, "DIEZ", c);
  VentanaABMHuellas* v = b.Ventana();
  ASSERT_NE(v, nullptr);
  QPointer<VentanaABMHuellas> ventana(v);
  DiscoMarcado(v);
  Falla(b, "demora=200");
  // "Cerrar" pressed once the first template is in.
  std::size_t liberaciones = 0;
  bool abiertaTrasCerrar = false;
  AlProgreso(v, 2, [&] {
    v->Boton("Cerrar")->click();
    abiertaTrasCerrar = ventana && ventana->isVisible();
    for (const std::string& paso : b.Pasos()) liberaciones += paso == "W870000000000";
  });
  b.p.dialogos.preguntas.clear();
  v->Boton("HuellasSelec")->click();
  EXPECT_TRUE(abiertaTrasCerrar);
  EXPECT_EQ(liberaciones, 0u) << "the clock went on relaying";
  EXPECT_EQ(Textos(b.p.dialogos), std::vector<std::string>{"Se agregaron 1 personas con sus huellas"});
  EXPECT_EQ(b.Modulo(), (Usuarios{{10, c}})) << "the person whole, not 1 of 3";
  // The close asked comes once the send is over.
  EXPECT_TRUE(b.p.Esperar([&] { return ventana.isNull(); }, 60000));
  ASSERT_FALSE(b.Pasos().empty());
  EXPECT_EQ(b.Pasos().back(), "W870000000000");
  b.simulador.Detener();
}

TEST(VentanaHuellasEnvio, another_person_looked_at_during_a_send_changes_nothing_the_send_sends) {
  Banco b;
  const auto diez = Plantillas(1001, 8), once = Plantillas(1101, 8);
  ASSERT_TRUE(b.Abrir(0, 1));
  b.Archivo(10, "DIEZ", diez);
  b.Archivo(11, "ONCE", once);
  VentanaABMHuellas* v = b.Ventana();
  ASSERT_NE(v, nullptr);
  v->SSTab1()->setCurrentIndex(2);
  QCoreApplication::processEvents();
  QTableWidget* d = v->Grid(1);
  ASSERT_EQ(d->rowCount(), 2);
  Presionar(d, 0, 0);
  ASSERT_EQ(Marcadas(d), std::vector<int>{0});
  // Each template is answered late, within the wait. Meanwhile the
  // operator looks at person 11, and at the module's list, which must
  // wait for the send.
  Falla(b, "demora=300");
  bool visto = false;
  AlProgreso(v, 3, [&] {
    d->setCurrentCell(1, 0);
    v->Boton("VerHuellasDePersona")->click();
    v->SSTab1()->setCurrentIndex(1);
    v->SSTab1()->setCurrentIndex(2);
    visto = v->Grid(2)->isVisible();
  });
  b.p.dialogos.preguntas.clear();
  v->Boton("HuellasSelec")->click();
  EXPECT_TRUE(visto);
  EXPECT_EQ(Textos(b.p.dialogos), std::vector<std::string>{"Se agregaron 1 personas con sus huellas"});
  EXPECT_EQ(b.Modulo(), (Usuarios{{10, diez}})) << "every template of 10's file, none of 11's";
  const auto m = *b.simulador.DatosDeModulo("00123", 0);
  EXPECT_EQ(PaquetesDe(m, 0x18, 0), 0u) << "the list was not read in the middle of the send";
  // The detail shown is 11's, and it stays in hand after the send.
  EXPECT_EQ(v->Grid(2)->rowCount(), 9);
  EXPECT_EQ(v->Grid(2)->item(0, 0)->text(), QStringLiteral("ONCE (11)"));
  EXPECT_EQ(v->PersonaMostrada(), std::optional<int64_t>(11));
  EXPECT_TRUE(Marcadas(d).empty());
  v->Cerrar();
  b.simulador.Detener();
}

// The module answers each upload 1.3 s late, or one upload never reaches
// it: no upload is sent again blindly, and the module ends holding each
// template of the files once.
TEST(VentanaHuellasEnvio, uploads_answered_late_or_lost_leave_each_template_in_the_module_once) {
  const auto viejo = Plantillas(91, 1), c = Plantillas(111, 2), e = Plantillas(121, 1);
  struct Caso {
    const char* nombre;
    std::string falla;
    std::size_t subidas;  // uploads the module received
  };
  const std::vector<Caso> casos{
      {"every upload answered 1.3 s late", "subida-tardia=3:1300", 3},
      {"10's first upload lost on the way: found missing and sent again", "subida-perdida=1", 4},
  };
  for (const Caso& k : casos) {
    Banco b;
    ASSERT_TRUE(b.Abrir(0, 1, [&](sim::ConfiguracionReloj& r) { r.modulos[0].usuarios = {{10, viejo}}; }))
        << k.nombre;
    b.Archivo(10, "DIEZ", c);
    b.Archivo(11, "ONCE", e);
    VentanaABMHuellas* v = b.Ventana();
    ASSERT_NE(v, nullptr) << k.nombre;
    QTableWidget* d = EnviarDisco(b, v, {k.falla});
    EXPECT_EQ(Textos(b.p.dialogos), std::vector<std::string>{"Se agregaron 2 personas con sus huellas"}) << k.nombre;
    EXPECT_EQ(b.Modulo(), (Usuarios{{10, c}, {11, e}})) << k.nombre;
    const auto m = *b.simulador.DatosDeModulo("00123", 0);
    EXPECT_EQ(PaquetesDe(m, 0x07, 10) + PaquetesDe(m, 0x07, 11), k.subidas) << k.nombre;
    EXPECT_TRUE(Marcadas(d).empty()) << k.nombre;
    // The module's list, read again, counts each person's templates once.
    v->SSTab1()->setCurrentIndex(1);
    QCoreApplication::processEvents();
    ASSERT_EQ(v->Grid(0)->rowCount(), 2) << k.nombre;
    EXPECT_EQ(v->Grid(0)->item(0, 2)->text(), QStringLiteral("2")) << k.nombre;
    EXPECT_EQ(v->Grid(0)->item(1, 2)->text(), QStringLiteral("1")) << k.nombre;
    if (&k == &casos.front()) b.Foto(v, "envio_con_respuestas_tardias.png");
    v->Cerrar();
    b.simulador.Detener();
  }
}

// The module's answer to an upload goes again 100 ms after it, while the
// next upload waits for its own: person 11's second template refused, or
// person 12's second finding the module full. However the answers fall,
// each person ends holding each template of its file once, or is named.
TEST(VentanaHuellasEnvio, an_upload_answer_sent_twice_leaves_each_template_once_or_the_person_named) {
  const auto c = Plantillas(101, 3), e = Plantillas(111, 3), f = Plantillas(121, 2);
  struct Caso {
    const char* nombre;
    std::vector<std::string> fallas;
    int capacidad;
    Usuarios quedan;
    std::string mensaje;
    std::vector<int> marcadas;  // the persons not added stay marked
  };
  const std::vector<Caso> casos{
      {"11's first answer again, its second refused", {"subida-repetida=1:100:3", "subida-rechazada=1:4"}, 2000,
       {{10, c}, {11, e}, {12, f}}, "Se agregaron 3 personas con sus huellas", {}},
      {"12's first answer again, the module full at its second", {"subida-repetida=1:100:6"}, 7,
       {{10, c}, {11, e}},
       "Se agregaron 2 personas con sus huellas\r\nEl sensor est\xE1 lleno: no se agregaron las personas 12.\r\n"
       "El sensor qued\xF3 sin las huellas de las personas 12.",
       {2}},
  };
  for (const Caso& k : casos) {
    Banco b;
    ASSERT_TRUE(b.Abrir(0, 1, [&](sim::ConfiguracionReloj& r) { r.modulos[0].capacidad = k.capacidad; })) << k.nombre;
    b.Archivo(10, "DIEZ", c);
    b.Archivo(11, "ONCE", e);
    b.Archivo(12, "DOCE", f);
    VentanaABMHuellas* v = b.Ventana();
    ASSERT_NE(v, nullptr) << k.nombre;
    QTableWidget* d = EnviarDisco(b, v, k.fallas);
    EXPECT_EQ(Textos(b.p.dialogos), std::vector<std::string>{k.mensaje}) << k.nombre;
    EXPECT_EQ(b.Modulo(), k.quedan) << k.nombre;
    EXPECT_EQ(Marcadas(d), k.marcadas) << k.nombre;
    v->SSTab1()->setCurrentIndex(1);
    QCoreApplication::processEvents();
    b.Foto(v, "envio_con_respuesta_repetida.png");
    v->Cerrar();
    b.simulador.Detener();
  }
}

// A relay that brings every answer of the module twice, the copy 200 ms
// later, and a read-back block that comes cut short: the send, pressed as
// the operator presses it, leaves each person holding each template of
// its file once (10 held 2 before the send) and says only what it added;
// "Guardar selección en disco" on the same line writes what the module
// holds.
TEST(VentanaHuellasEnvio, a_line_that_repeats_answers_or_cuts_a_block_loses_or_doubles_no_template) {
  const auto viejas = Plantillas(91, 2);
  const Usuarios archivos{{10, Plantillas(111, 3)}, {11, Plantillas(121, 2)}, {12, Plantillas(131, 1)}};
  struct Caso {
    const char* nombre;
    std::vector<std::string> fallas;
  };
  const std::vector<Caso> casos{
      {"every answer again 200 ms later", {"respuesta-repetida=0:200"}},
      // The refusal makes the module's answers worth checking; the first
      // block read back comes cut.
      {"an upload refused once, a read-back block cut short", {"subida-rechazada=1:1", "bloque-corto=1"}},
  };
  for (const Caso& k : casos) {
    Banco b;
    ASSERT_TRUE(b.Abrir(0, 1, [&](sim::ConfiguracionReloj& r) { r.modulos[0].usuarios = {{10, viejas}}; }))
        << k.nombre;
    for (const auto& [id, ts] : archivos) b.Archivo(id, "PERSONA", ts);
    VentanaABMHuellas* v = b.Ventana();
    ASSERT_NE(v, nullptr) << k.nombre;
    QTableWidget* d = EnviarDisco(b, v, k.fallas);
    EXPECT_EQ(Textos(b.p.dialogos), std::vector<std::string>{"Se agregaron 3 personas con sus huellas"}) << k.nombre;
    EXPECT_EQ(b.Modulo(), archivos) << k.nombre;
    EXPECT_TRUE(Marcadas(d).empty()) << k.nombre;

    // Saved back from the module's list, the line as it was.
    for (const auto& [id, ts] : archivos) b.Archivo(id, "VIEJO", {viejas[0]});
    v->SSTab1()->setCurrentIndex(1);
    QCoreApplication::processEvents();
    ASSERT_EQ(v->Grid(0)->rowCount(), 3) << k.nombre;
    v->Boton("SeleccionTotal")->click();
    Fallas(b, k.fallas);
    b.p.dialogos.preguntas.clear();
    v->Boton("GuardarHuellas")->click();
    EXPECT_TRUE(Textos(b.p.dialogos).empty()) << k.nombre;
    for (const auto& [id, ts] : b.Modulo()) {
      huella::IdeEnMemoria p;
      ASSERT_EQ(huella::ArchivosHuella(b.p.carpeta.Ruta()).CargarIdeEnMemoria(id, p), huella::LecturaHuella::Leida);
      std::string enModulo;
      for (const std::string& t : ts) enModulo += t + "\n";
      EXPECT_EQ(p.CantidadTemplates(), static_cast<int>(ts.size())) << k.nombre << ": person " << id;
      EXPECT_TRUE(p.Templates == enModulo) << k.nombre << ": person " << id << ", what the module holds";
    }
    v->Cerrar();
    b.simulador.Detener();
  }
}

}  // namespace
}  // namespace vw::prueba
