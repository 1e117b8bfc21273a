// What the fingerprint administration says at the end of a send, of a
// module list read and of an enrolment, where the module, the line or the
// operator cut them short: a send stopped by "Parar" says so and names
// whom it did not send; a person whose commit a later one's made permanent
// is not said to be left uncommitted; a list the module gave garbled is
// not a module that does not answer; a scan on a line that delivers every
// packet twice is not taken for a quality of 0.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fingerprint/commands.h"
#include "fingerprint/module_parameters.h"
#include "fingerprint/tests/administration_fixture.h"

namespace vw::huella {
namespace {

// After each step of the simulator, once what the module received
// satisfies `cuando`: `accion`, once.
void AlPaso(Banco& t, std::function<bool(const sim::DatosModulo&)> cuando, std::function<void()> accion) {
  t.b.ep.bomba.Fijar([&t, cuando = std::move(cuando), accion = std::move(accion), hecho = false]() mutable {
    t.b.sim.Procesar();
    if (hecho || !cuando(t.Modulo())) return;
    hecho = true;
    accion();
  });
}

std::size_t Paquetes(const sim::DatosModulo& m, uint8_t comando, uint32_t param) {
  std::size_t n = 0;
  for (const auto& p : m.paquetes) n += p.comando == comando && p.param == param;
  return n;
}

// "Parar" pressed while person 11 is deleted before its upload, or while
// person 10's commit is waited for: the send ends there, says it was
// stopped and whom it did not send, and those persons stay selected.
TEST(MensajesDeEnvio, a_send_stopped_by_parar_says_so_and_names_whom_it_did_not_send) {
  struct Caso {
    const char* nombre;
    std::function<bool(const sim::DatosModulo&)> cuando;
    std::string mensaje;
    std::vector<int64_t> quedan;
  };
  const std::vector<Caso> casos{
      {"during 11's delete", [](const sim::DatosModulo& m) { return Paquetes(m, comando::BorrarUsuario, 11) > 0; },
       "Se agregaron 1 personas con sus huellas\r\nEnv\xEDo detenido por el operador: no se enviaron las personas "
       "11, 12.\r\nEl sensor qued\xF3 sin las huellas de las personas 11.",
       {11, 12}},
      {"during 10's commit", [](const sim::DatosModulo& m) { return m.fijados > 0; },
       "Se agregaron 1 personas con sus huellas\r\nEnv\xEDo detenido por el operador: no se enviaron las personas "
       "11, 12.",
       {11, 12}},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    Banco t(Linea(1));
    ASSERT_EQ(t.a.ElegirEquipo(1), FinEleccion::Elegido);
    for (int64_t id : {10, 11, 12}) t.Archivo(id, "PERSONA", {sim::TemplateDePrueba(static_cast<uint32_t>(id))});
    AlPaso(t, k.cuando, [&t] { t.a.PararProceso = true; });
    t.b.ep.dialogos.preguntas.clear();
    std::vector<int64_t> ids{10, 11, 12};
    EXPECT_EQ(t.a.EnviarAlSensor(ids), 1);
    EXPECT_EQ(t.Preguntas(), std::vector<std::string>{k.mensaje});
    EXPECT_EQ(ids, k.quedan);
    EXPECT_EQ(Paquetes(t.Modulo(), comando::BorrarUsuario, 12), 0u) << "12 is not touched";
  }
}

// A person's commit went unanswered; the next person's commit, which the
// module confirmed, makes permanent whatever the module held uncommitted.
// A person whose templates had all gone is added then; one of whom the
// module may hold part is said to be fixed so. The end message tells it in
// one piece: what was added, that the module did not answer and in whose
// sending, and what that left of each; nothing is said after it.
TEST(MensajesDeEnvio, a_later_commit_makes_what_an_earlier_person_left_uncommitted_permanent) {
  {
    SCOPED_TRACE("its commit unanswered");
    Banco t(Linea(1));
    ASSERT_EQ(t.a.ElegirEquipo(1), FinEleccion::Elegido);
    t.Archivo(2, "DOS", {sim::TemplateDePrueba(21)});
    t.Archivo(3, "TRES", {sim::TemplateDePrueba(31)});
    t.Fallas({"fijado-mudo=" + std::to_string(kEnviosModulo)});
    t.b.ep.dialogos.preguntas.clear();
    std::vector<int64_t> ids{2, 3};
    EXPECT_EQ(t.a.EnviarAlSensor(ids), 2);
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(t.Preguntas(), std::vector<std::string>{
                                 "Se agregaron 2 personas con sus huellas\r\n"
                                 "El modulo de huella no responde: no contest\xF3 a todo lo pedido en el env\xEDo de "
                                 "las personas 2.\r\n"
                                 "Una confirmaci\xF3n posterior fij\xF3 en el sensor, completo, lo enviado de las "
                                 "personas 2."});
  }
  {
    SCOPED_TRACE("half of it stored, and its taking out unanswered");
    Banco t(Linea(1));
    ASSERT_EQ(t.a.ElegirEquipo(1), FinEleccion::Elegido);
    t.Archivo(2, "DOS", {sim::TemplateDePrueba(21), sim::TemplateDePrueba(22)});
    t.Archivo(3, "TRES", {sim::TemplateDePrueba(31)});
    // 2's second template is refused every try; the delete that would take
    // its first out again goes unanswered.
    t.Fallas({"subida-rechazada=" + std::to_string(kReintentosTemplate) + ":1"});
    AlPaso(
        t, [](const sim::DatosModulo& m) { return Paquetes(m, comando::EnrolarTemplate, 2) == 1 + kReintentosTemplate; },
        [&t] { t.b.sim.ConModulo(kSerie, 0, [](sim::ModuloSimulado& m) { m.Fallas().borradoMudo = kEnviosModulo; }); });
    t.b.ep.dialogos.preguntas.clear();
    std::vector<int64_t> ids{2, 3};
    EXPECT_EQ(t.a.EnviarAlSensor(ids), 1);
    EXPECT_EQ(ids, std::vector<int64_t>{2});
    EXPECT_EQ(t.Preguntas(), std::vector<std::string>{
                                 "Se agregaron 1 personas con sus huellas\r\n"
                                 "El modulo de huella no responde: no contest\xF3 a todo lo pedido en el env\xEDo de "
                                 "las personas 2.\r\n"
                                 "El sensor rechaz\xF3 las huellas de las personas 2.\r\n"
                                 "Una confirmaci\xF3n posterior fij\xF3 en el sensor, quiz\xE1s incompleto, lo enviado "
                                 "de las personas 2."});
    EXPECT_EQ(t.Modulo().usuarios.at(2), std::vector<std::string>{sim::TemplateDePrueba(21)});
  }
}

// The module answered the list, but what came cannot be read: that is
// said, not that it does not answer. Silence is still silence.
TEST(MensajesDeEnvio, a_template_list_the_module_gave_garbled_is_said_as_such) {
  struct Caso {
    const char* falla;
    std::string mensaje;
  };
  const std::string ilegible = "El m\xF3" "dulo de huella respondi\xF3 con una lista de huellas ilegible";
  for (const Caso& k : std::vector<Caso>{{"bloque-corto=1", ilegible},
                                         {"sin-bloque=1", ilegible},
                                         {"suma=4", ilegible},
                                         {"silencio=4", "El modulo de huella no responde"}}) {
    SCOPED_TRACE(k.falla);
    Banco t(Linea(1, 3));
    ASSERT_EQ(t.a.ElegirEquipo(1), FinEleccion::Elegido);
    ASSERT_TRUE(t.a.listaModulo.leida);
    t.a.ListaSensorLeida = false;
    // The count of templates, asked first, comes whole; the list after it
    // as the fault says.
    AlPaso(
        t,
        [](const sim::DatosModulo& m) {
          return m.paquetes.back().comando == comando::LeerParametro && m.paquetes.back().flag == kParametroTemplates;
        },
        [&t, f = std::string(k.falla)] { t.Fallas({f}); });
    const std::size_t antes = t.Modulo().paquetes.size();
    t.b.ep.dialogos.preguntas.clear();
    EXPECT_FALSE(t.a.LeerUsuariosDelSensor());
    EXPECT_GT(t.Modulo().paquetes.size(), antes);
    EXPECT_EQ(t.Preguntas(), std::vector<std::string>{k.mensaje});
    EXPECT_FALSE(t.a.listaModulo.leida);
  }
}

// A relay that delivers each packet twice, the copy right behind it,
// through the scan and the download of the new template: the copy of the
// first placement's reply is not taken for the second's, whose quality is
// the one shown, and the reply's copy is not taken for the template's
// start. The enrolment ends as on a clean line.
TEST(MensajesDeEnvio, an_enrolment_on_a_line_that_repeats_every_packet_takes_each_reply_once) {
  Banco t(Linea(1));
  ASSERT_EQ(t.a.ElegirEquipo(1), FinEleccion::Elegido);
  t.b.sim.ConModulo(kSerie, 0, [](sim::ModuloSimulado& m) {
    sim::Colocacion c;
    c.calidad = 77;
    m.Colocar(c);
  });
  // From the last of the enrolment's settings on: the scan's three replies
  // and the download's reply and template.
  AlPaso(
      t,
      [](const sim::DatosModulo& m) {
        return m.paquetes.back().comando == comando::PonerParametro && m.paquetes.back().flag == 132;
      },
      [&t] { t.b.sim.ConModulo(kSerie, 0, [](sim::ModuloSimulado& m) { m.Fallas().salidasDobles = 5; }); });
  t.b.ep.dialogos.respuestas = {Respuesta::Ok};
  t.b.ep.dialogos.preguntas.clear();
  std::string nombre = "PEREZ JUAN";
  t.a.Enrolar("77", nombre, 6);
  EXPECT_EQ(t.Preguntas(), std::vector<std::string>{"Calidad de enrolamiento =  77"});
  const IdeEnMemoria p = t.Leer(77);
  EXPECT_EQ(p.CantidadTemplates(), 1);
  EXPECT_EQ(p.Calidades, CampoCalidad(77));
  ASSERT_EQ(t.Modulo().usuarios.count(77), 1u);
  EXPECT_EQ(t.Modulo().usuarios.at(77), std::vector<std::string>{p.Templates.substr(0, kLargoTemplate)});
}

}  // namespace
}  // namespace vw::huella
