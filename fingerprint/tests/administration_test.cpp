// The procedures of the fingerprint administration window against a
// simulated VORN clock with its modules behind the pass-through: choosing a
// clock and its sensors, enrolment, verification, the disk-template check,
// the module deletions and the transfers between module and disk.
#include "fingerprint/administration.h"

#include <gtest/gtest.h>

#include <map>

#include "config/clock_record.h"
#include "fingerprint/commands.h"
#include "fingerprint/names_file.h"
#include "fingerprint/tests/administration_fixture.h"
#include "fingerprint/tests/module_fixture.h"
#include "platform/runtime.h"
#include "tools/fingersim/module_options.h"

namespace vw::huella {
namespace {

TEST(AdministracionHuellas, choosing_a_clock_relays_to_each_sensor_it_has_and_closing_restores_it) {
  Banco t(Linea(2, 4));
  ASSERT_EQ(t.a.ElegirEquipo(1), FinEleccion::Elegido);
  const EstadoEleccion& e = t.a.Eleccion();
  EXPECT_TRUE(e.Sensor1Responde);
  EXPECT_TRUE(e.Sensor2Responde);
  EXPECT_EQ(e.sensorElegido, 2);
  EXPECT_EQ(t.a.Modulo().Terminal(), 2u);
  EXPECT_TRUE(t.a.ListaSensorLeida);
  EXPECT_EQ(t.a.listaModulo.usuarios.size(), 4u);
  ASSERT_EQ(t.a.TablaParametrosSensor.size(), 13u);
  EXPECT_EQ(t.a.TablaParametrosSensor[0].id, 133);
  EXPECT_EQ(t.Pasos(), (std::vector<std::string>{"W8700FF00", "W8700FFFF"}));

  // The same clock again: it stops relaying first.
  ASSERT_EQ(t.a.ElegirEquipo(1), FinEleccion::Elegido);
  EXPECT_EQ(t.Pasos(), (std::vector<std::string>{"W8700FF00", "W8700FFFF", "W870000000000", "W8700FF00", "W8700FFFF"}));

  // "Desconectar este equipo", answered No, then Yes: relaying off, no
  // clock chosen, the window stays.
  t.b.ep.dialogos.respuestas = {Respuesta::No, Respuesta::Yes};
  EXPECT_FALSE(t.a.Desconectar());
  EXPECT_EQ(t.a.Eleccion().EquipoSeleccionado, 1);
  EXPECT_TRUE(t.a.Desconectar());
  EXPECT_EQ(t.Pasos().back(), "W870000000000");
  EXPECT_EQ(t.a.Eleccion().EquipoSeleccionado, 0);
  ASSERT_EQ(t.a.ElegirEquipo(1), FinEleccion::Elegido);

  EXPECT_TRUE(t.a.Cerrar());
  const auto fin = t.Pasos();
  EXPECT_EQ(std::vector<std::string>(fin.end() - 4, fin.end()),
            (std::vector<std::string>{"W8700FF000000", "W8700FFFF0000", "W8700FF000000", "W870000000000"}));
  EXPECT_TRUE(t.a.PararProceso);
}

TEST(AdministracionHuellas, a_clock_without_sensors_or_of_the_older_generation_is_not_relayed) {
  {
    Banco t(Linea(0));
    EXPECT_EQ(t.a.ElegirEquipo(1), FinEleccion::SinLector);
    EXPECT_EQ(t.Preguntas(), (std::vector<std::string>{"El equipo seleccionado no posee lector de huellas"}));
    EXPECT_EQ(t.a.Eleccion().EquipoSeleccionado, 0);
  }
  {
    Banco t(Linea(1));
    t.Opciones(131072);
    EXPECT_EQ(t.a.ElegirEquipo(1), FinEleccion::GeneracionAnterior);
    for (const auto& p : t.Pasos()) EXPECT_NE(p.rfind("W87", 0), 0u) << p;
  }
  {
    // A clock that does not answer: no relaying, text 2029.
    Banco t(Linea(1));
    t.b.sim.CambiarFallas(kSerie, [](sim::FallasReloj& f) { f.silencio = -1; });
    EXPECT_EQ(t.a.ElegirEquipo(1), FinEleccion::SinConexion);
    EXPECT_EQ(t.Preguntas(), (std::vector<std::string>{"No existe conexi\xF3n con el equipo"}));
  }
}

TEST(AdministracionHuellas, a_module_that_does_not_answer_a_clock_choice_is_told_once_and_its_sensor_is_not_taken) {
  struct Caso {
    std::vector<std::size_t> mudos;  // sensors whose module stays silent
    FinEleccion fin;
    bool sensor1, sensor2;
  };
  for (const Caso& k : std::vector<Caso>{{{0}, FinEleccion::Elegido, false, true},
                                         {{1}, FinEleccion::Elegido, true, false},
                                         {{0, 1}, FinEleccion::SinConexion, false, false}}) {
    sim::ConfiguracionLinea c = Linea(2, 2);
    c.relojes[0].modulos[0].usuarios = sim::UsuariosDePrueba(3);
    for (std::size_t i : k.mudos) c.relojes[0].modulos[i].fallasIniciales.silencio = -1;
    Banco t(c);
    EXPECT_EQ(t.a.ElegirEquipo(1), k.fin);
    EXPECT_EQ(t.Preguntas(), std::vector<std::string>{"El modulo de huella no responde"});
    const EstadoEleccion& e = t.a.Eleccion();
    EXPECT_EQ(e.Sensor1Responde, k.sensor1);
    EXPECT_EQ(e.Sensor2Responde, k.sensor2);
    // Each silent module was asked its first parameter, four sends, and
    // nothing after it.
    for (std::size_t i : k.mudos) {
      const auto paquetes = t.Modulo(i).paquetes;
      ASSERT_EQ(paquetes.size(), static_cast<std::size_t>(kEnviosModulo));
      for (const auto& p : paquetes) EXPECT_EQ(p.comando, comando::LeerParametro);
    }
    if (k.fin == FinEleccion::Elegido) {
      // The window works on the sensor that answered, and lists its module.
      const int sensor = k.sensor1 && !k.sensor2 ? 1 : 2;
      EXPECT_EQ(e.sensorElegido, sensor);
      EXPECT_EQ(t.a.Modulo().Terminal(), static_cast<uint32_t>(sensor));
      EXPECT_EQ(t.Pasos().back(), sensor == 1 ? "W8700FF00" : "W8700FFFF");
      EXPECT_EQ(t.a.listaModulo.usuarios.size(), sensor == 1 ? 3u : 2u);
    } else {
      // Nothing answered: the clock stops relaying, no clock is chosen, and
      // nothing asks a module any more.
      EXPECT_EQ(t.Pasos().back(), "W870000000000");
      EXPECT_EQ(e.EquipoSeleccionado, 0);
      EXPECT_FALSE(t.a.listaModulo.leida);
      const std::size_t antes = t.Modulo(0).paquetes.size() + t.Modulo(1).paquetes.size();
      EXPECT_FALSE(t.a.LeerUsuariosDelSensor());
      EXPECT_FALSE(t.a.TraerParametros());
      EXPECT_FALSE(t.a.BorrarTodas());
      EXPECT_EQ(t.Modulo(0).paquetes.size() + t.Modulo(1).paquetes.size(), antes);
    }
  }
}

TEST(AdministracionHuellas, a_module_that_stops_answering_is_told_once_and_the_operation_ends) {
  struct Caso {
    const char* nombre;
    std::function<void(Banco&)> operar;
    std::vector<uint8_t> comandos;  // what the silent module was asked, four sends each
    std::string mensaje = "El modulo de huella no responde";
  };
  const std::vector<Caso> casos{
      {"enrolment",
       [](Banco& t) {
         std::string nombre = "PEREZ JUAN";
         t.a.Enrolar("77", nombre, 6);
       },
       std::vector<uint8_t>(kReintentosTemplate, comando::BajarTemplate)},
      {"verification", [](Banco& t) { t.a.Verificar("1"); }, {comando::PonerParametro}},
      {"the module list",
       [](Banco& t) {
         t.a.ListaSensorLeida = false;
         t.a.LeerUsuariosDelSensor();
       },
       {comando::LeerParametro}},
      {"deleting every user", [](Banco& t) { t.a.BorrarTodas(); }, {comando::BorrarTodos}},
      {"the parameters", [](Banco& t) { t.a.TraerParametros(); }, {comando::LeerParametro}},
      // The end message says it, with who was not added; nothing goes onto
      // a person whose delete was not confirmed.
      {"sending persons",
       [](Banco& t) {
         t.Archivo(2, "DOS", {sim::TemplateDePrueba(2)});
         std::vector<int64_t> ids{2, 3};
         t.a.EnviarAlSensor(ids);
       },
       {comando::BorrarUsuario},
       "Se agregaron 0 personas con sus huellas\r\nEl modulo de huella no responde: no se agregaron las personas 2, "
       "3.\r\nEl sensor no confirm\xF3 el borrado de las personas 2: no se les enviaron sus huellas."},
  };
  for (const Caso& k : casos) {
    Banco t(Linea(1, 2));
    ASSERT_EQ(t.a.ElegirEquipo(1), FinEleccion::Elegido);
    t.b.ep.dialogos.preguntas.clear();
    const std::size_t antes = t.Modulo(0).paquetes.size();
    t.b.sim.ConModulo(kSerie, 0, [](sim::ModuloSimulado& m) { m.Fallas().silencio = -1; });
    t.vista.avisos.clear();
    k.operar(t);
    EXPECT_EQ(t.Preguntas(), std::vector<std::string>{k.mensaje}) << k.nombre;
    const auto paquetes = t.Modulo(0).paquetes;
    std::vector<uint8_t> pedidos;
    for (std::size_t i = antes; i < paquetes.size(); i += kEnviosModulo) pedidos.push_back(paquetes[i].comando);
    EXPECT_EQ(pedidos, k.comandos) << k.nombre;
    EXPECT_EQ((paquetes.size() - antes) % kEnviosModulo, 0u) << k.nombre;
    EXPECT_FALSE(t.b.ep.Existe("HUELLAS/H0000000077.hul")) << k.nombre;
  }
}

TEST(AdministracionHuellas, a_px_clock_s_module_is_on_its_own_line_at_the_terminal_id_it_gives) {
  sim::ConfiguracionLinea c;
  sim::ConfiguracionReloj r = RelojSim(sim::Modelo::Px, kSerie);
  r.modulos.resize(1);
  r.modulos[0].terminal = 7;
  r.modulos[0].usuarios = sim::UsuariosDePrueba(3);
  c.relojes.push_back(r);
  Banco t(c);
  ASSERT_EQ(t.a.ElegirEquipo(1), FinEleccion::Elegido);
  EXPECT_TRUE(t.a.Eleccion().moduloEnLinea);
  EXPECT_EQ(t.a.Modulo().Terminal(), 7u);
  EXPECT_EQ(t.a.listaModulo.usuarios.size(), 3u);
  EXPECT_TRUE(t.Pasos().empty());
  // Closing sends the clock nothing either.
  EXPECT_TRUE(t.a.Cerrar());
  EXPECT_TRUE(t.Pasos().empty());
}

TEST(AdministracionHuellas, an_enroller_is_used_directly_with_terminal_1_and_nothing_reaches_the_clock) {
  sim::ConfiguracionLinea c;
  c.modulos.push_back({});
  c.modulos.back().usuarios = sim::UsuariosDePrueba(2);
  BancoModulo b(c);
  for (auto* tabla : {&b.config.ConfiguracionArchivo})
    (*tabla)[1][campo::FormatoRegistro] = "262144 0\\ttttt dd/mm/yy hh:mm rrrrr cc";
  VistaGrabada vista;
  AdministracionHuellas a(b.e, vista, b.cancelar);
  EXPECT_EQ(a.ElegirEquipo(1), FinEleccion::Elegido);
  EXPECT_TRUE(a.Eleccion().ModoDirecto);
  EXPECT_EQ(a.Modulo().Terminal(), 1u);
  EXPECT_EQ(a.listaModulo.usuarios.size(), 2u);
  EXPECT_TRUE(a.Cerrar());
  // Every packet was the module's: no clock command went on the line.
  const auto datos = b.sim.DatosDeModuloDirecto(b.linea);
  ASSERT_TRUE(datos);
  for (const auto& p : datos->paquetes) EXPECT_TRUE(p.atendido);
}

TEST(AdministracionHuellas, an_enrolment_adds_the_finger_to_the_file_and_the_module_holds_what_the_file_holds) {
  struct Caso {
    int calidad;
    bool conArchivo;
    std::string calidades;  // as the file stores them
  };
  for (const Caso& k : std::vector<Caso>{{81, false, "80"}, {6, true, "00 5"}}) {
    Banco t(Linea(1));
    ASSERT_EQ(t.a.ElegirEquipo(1), FinEleccion::Elegido);
    const std::string previo = sim::TemplateDePrueba(7);
    if (k.conArchivo) {
      t.Archivo(77, "PEREZ JUAN", {previo});
      std::vector<int64_t> ids{77};
      ASSERT_EQ(t.a.EnviarAlSensor(ids), 1);
      t.b.ep.dialogos.preguntas.clear();
    }
    t.b.sim.ConModulo(kSerie, 0, [&](sim::ModuloSimulado& m) {
      sim::Colocacion c;
      c.calidad = static_cast<uint8_t>(k.calidad);
      m.Colocar(c);
    });
    // A low quality offers Cancel first: the operator keeps it with OK.
    t.b.ep.dialogos.respuestas = {Respuesta::Ok};
    std::string nombre = "PEREZ JUAN";
    t.a.Enrolar("77", nombre, 6);
    ASSERT_FALSE(t.b.ep.dialogos.preguntas.empty());
    EXPECT_EQ(t.b.ep.dialogos.preguntas.back().texto, "Calidad de enrolamiento =  " + std::to_string(k.calidad));
    const IdeEnMemoria p = t.Leer(77);
    const std::size_t n = k.conArchivo ? 2 : 1;
    EXPECT_EQ(p.Cantidad, Right("00" + std::to_string(n), 2));
    EXPECT_EQ(p.LargoRegistro, "385");
    EXPECT_EQ(p.Calidades, k.calidades);
    EXPECT_EQ(p.Dedos, k.conArchivo ? "06" : "6");
    EXPECT_EQ(p.Nombre, NombreDeArchivo("PEREZ JUAN"));
    ASSERT_EQ(p.Templates.size(), n * kLargoRegistroTemplate);
    if (k.conArchivo) {
      EXPECT_EQ(p.Templates.substr(0, 384), previo);
    }
    const auto m = t.Modulo(0);
    ASSERT_EQ(m.usuarios.at(77).size(), n);
    for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(m.usuarios.at(77)[i], p.Templates.substr(i * 385, 384));
    EXPECT_GE(m.fijados, 1);
    EXPECT_TRUE(t.b.ep.Existe("HUELLAS/BACK/H0000000077.hul"));
    EXPECT_EQ(t.vista.estados.back(), "Fin de enrolamiento");
  }
}

TEST(AdministracionHuellas, an_enrolment_stops_where_the_operator_or_the_module_says) {
  struct Caso {
    const char* nombre;
    std::function<void(Banco&)> preparar;
    std::deque<Respuesta> respuestas;
    std::string ultimaPregunta;
    int descartados;
  };
  const auto colocar = [](std::optional<uint8_t> bandera, uint8_t calidad = 90) {
    return [=](Banco& t) {
      t.b.sim.ConModulo(kSerie, 0, [&](sim::ModuloSimulado& m) {
        sim::Colocacion c;
        c.bandera = bandera;
        c.calidad = calidad;
        m.Colocar(c);
      });
    };
  };
  const std::vector<Caso> casos{
      {"quality 80 offers Cancel first, which drops the scan", colocar(std::nullopt, 80), {},
       "Calidad de enrolamiento =  80", 1},
      {"a scan that fails", colocar(0x6B), {}, "Enrolamiento defectuoso", 0},
      {"a file that differs from the module, declined",
       [](Banco& t) { t.Archivo(77, "PEREZ JUAN", {sim::TemplateDePrueba(3)}); }, {Respuesta::Cancel},
       "No coincide el disco con el sensor", 0},
      {"ten templates on file, the question declined",
       [](Banco& t) {
         std::vector<std::string> diez;
         for (uint32_t i = 0; i < 10; ++i) diez.push_back(sim::TemplateDePrueba(i));
         t.Archivo(77, "PEREZ JUAN", diez);
       },
       {Respuesta::Ok, Respuesta::No}, "Excedi\xF3 el l\xEDmite de huellas para esta persona.\r\nDesea borrarlas ?", 0},
      {"another name on file, not to go on",
       [](Banco& t) { t.Archivo(77, "GOMEZ ANA", {}); }, {Respuesta::No}, "No coinciden los nombres\r\nDesea continuar ?",
       0},
  };
  for (const Caso& k : casos) {
    Banco t(Linea(1));
    ASSERT_EQ(t.a.ElegirEquipo(1), FinEleccion::Elegido);
    k.preparar(t);
    t.b.ep.dialogos.preguntas.clear();
    t.b.ep.dialogos.respuestas = k.respuestas;
    const auto antes = t.Leer(77);
    std::string nombre = "PEREZ JUAN";
    t.a.Enrolar("77", nombre, 6);
    if (!k.ultimaPregunta.empty()) {
      ASSERT_FALSE(t.b.ep.dialogos.preguntas.empty()) << k.nombre;
      EXPECT_EQ(t.b.ep.dialogos.preguntas.back().texto, k.ultimaPregunta) << k.nombre;
    }
    EXPECT_EQ(t.Modulo(0).descartados, k.descartados) << k.nombre;
    EXPECT_EQ(t.Modulo(0).fijados, 0) << k.nombre;
    EXPECT_EQ(t.Leer(77).Templates, antes.Templates) << k.nombre;
  }
}

TEST(AdministracionHuellas, an_enrolment_whose_upload_the_module_refuses_leaves_the_file_as_it_was_and_says_so) {
  const std::string t1 = sim::TemplateDePrueba(71), t2 = sim::TemplateDePrueba(72);
  struct Caso {
    const char* nombre;
    std::vector<std::string> archivo;  // the person's file, also in the module
    int aceptadas;                     // uploads the module stores before refusing every one
    std::vector<std::string> queda;    // what the module holds of the person afterwards
    int fijados;
    std::string mensaje;
  };
  const std::string archivo = " no se guard\xF3 y el archivo H0000000077.hul no se modific\xF3.";
  const std::vector<Caso> casos{
      {"a new person", {}, 0, {}, 0,
       "El sensor rechaz\xF3 la huella nueva: la huella nueva" + archivo},
      {"a person with a template: the module keeps it", {t1}, 1, {t1}, 1,
       "El sensor rechaz\xF3 la huella nueva: la huella nueva" + archivo},
      {"a template of the file refused", {t1, t2}, 1, {}, 0,
       "El sensor rechaz\xF3 las huellas del archivo: el sensor qued\xF3 sin las huellas de la persona 77; la "
       "huella nueva" + archivo},
  };
  for (const Caso& k : casos) {
    Banco t(Linea(1));
    ASSERT_EQ(t.a.ElegirEquipo(1), FinEleccion::Elegido);
    if (!k.archivo.empty()) {
      t.Archivo(77, "PEREZ JUAN", k.archivo);
      std::vector<int64_t> ids{77};
      ASSERT_EQ(t.a.EnviarAlSensor(ids), 1) << k.nombre;
    }
    const std::string antes = t.b.ep.Leer("HUELLAS/H0000000077.hul");
    const int fijados = t.Modulo(0).fijados;
    t.b.sim.ConModulo(kSerie, 0, [&](sim::ModuloSimulado& m) {
      m.Fallas().subidaRechazada = -1;
      m.Fallas().subidasAceptadas = k.aceptadas;
    });
    t.b.ep.dialogos.preguntas.clear();
    std::string nombre = "PEREZ JUAN";
    t.a.Enrolar("77", nombre, 6);
    const auto preguntas = t.Preguntas();
    ASSERT_EQ(preguntas.size(), 2u) << k.nombre;  // the quality, then the refusal
    EXPECT_EQ(preguntas[1], "Enrolamiento defectuoso\r\n" + k.mensaje) << k.nombre;
    EXPECT_EQ(t.b.ep.Leer("HUELLAS/H0000000077.hul"), antes) << k.nombre;
    EXPECT_EQ(t.b.ep.Leer("HUELLAS/BACK/H0000000077.hul"), antes) << k.nombre;
    const auto m = t.Modulo(0);
    const auto u = m.usuarios.find(77);
    EXPECT_EQ(u == m.usuarios.end() ? std::vector<std::string>{} : u->second, k.queda) << k.nombre;
    EXPECT_EQ(m.fijados - fijados, k.fijados) << k.nombre;
    EXPECT_EQ(t.vista.estados.back(), "Fin de enrolamiento") << k.nombre;
  }
}

TEST(AdministracionHuellas, an_enrolment_never_builds_on_a_file_it_cannot_read_whole) {
  Banco t(Linea(1));
  ASSERT_EQ(t.a.ElegirEquipo(1), FinEleccion::Elegido);
  t.Archivo(77, "PEREZ JUAN", {sim::TemplateDePrueba(1), sim::TemplateDePrueba(2)});
  const std::string cortado = t.b.ep.Leer("HUELLAS/H0000000077.hul").substr(0, 35 + 6 + 385 + 100);
  t.b.ep.Escribir("HUELLAS/H0000000077.hul", cortado);
  const std::size_t antes = t.Modulo(0).paquetes.size();
  t.b.ep.dialogos.preguntas.clear();
  std::string nombre = "PEREZ JUAN";
  t.a.Enrolar("77", nombre, 6);
  EXPECT_EQ(t.Preguntas(), (std::vector<std::string>{"Archivo H0000000077.hul ilegible: no se le agrega una huella.\r\n"
                                                     "Gu\xE1rdelo de nuevo desde el sensor o b\xF3rrelo del disco."}));
  EXPECT_EQ(t.Modulo(0).paquetes.size(), antes) << "the module is not asked";
  EXPECT_EQ(t.b.ep.Leer("HUELLAS/H0000000077.hul"), cortado);
}

TEST(AdministracionHuellas, a_full_module_refuses_the_enrolment) {
  sim::ConfiguracionLinea c = Linea(1, 1);
  c.relojes[0].modulos[0].capacidad = 1;
  Banco t(c);
  ASSERT_EQ(t.a.ElegirEquipo(1), FinEleccion::Elegido);
  std::string nombre = "PEREZ JUAN";
  t.a.Enrolar("77", nombre, 6);
  ASSERT_FALSE(t.b.ep.dialogos.preguntas.empty());
  EXPECT_EQ(t.b.ep.dialogos.preguntas.back().texto, "M\xE1ximo de huellas en el sensor");
  EXPECT_FALSE(t.b.ep.Existe("HUELLAS/H0000000077.hul"));
  // The scan dialogue came to a result: it is closed in the module.
  std::size_t cierres = 0;
  for (const auto& p : t.Modulo(0).paquetes) cierres += p.comando == comando::CerrarEnrolamiento;
  EXPECT_EQ(cierres, 1u);
}

TEST(AdministracionHuellas, a_verification_shows_the_module_s_verdict) {
  struct Caso {
    std::optional<uint8_t> bandera;  // forced; none: the module's own verdict for user 1's first finger
    std::string id;
    std::string texto;
    uint32_t color;
  };
  const std::vector<Caso> casos{
      {std::nullopt, "1", "HUELLA CORRECTA", kVerde},   {std::nullopt, "55", "HUELLA INEXISTENTE", kAmarillo},
      {0x6A, "1", "HUELLA INCORRECTA", kRojo},          {0x63, "1", "FALL SCAN", kAmarillo},
      {0x6B, "1", "REINTENTE", kAmarillo},               {0x6C, "1", "TIMEOUT", kAmarillo},
      {0x70, "1", "DESCONOCIDO", kGris},
      // An identifier no 32-bit one holds asks for 0, as one with no number.
      {std::nullopt, "1e300", "HUELLA INEXISTENTE", kAmarillo},
      {std::nullopt, "-1e300", "HUELLA INEXISTENTE", kAmarillo},
      {std::nullopt, "99999999999999999999", "HUELLA INEXISTENTE", kAmarillo},
  };
  for (const Caso& k : casos) {
    Banco t(Linea(1, 3));
    ASSERT_EQ(t.a.ElegirEquipo(1), FinEleccion::Elegido);
    if (k.bandera)
      t.b.sim.ConModulo(kSerie, 0, [&](sim::ModuloSimulado& m) {
        sim::Colocacion c;
        c.bandera = k.bandera;
        m.Colocar(c);
      });
    t.vista.avisos.clear();
    const auto v = t.a.Verificar(k.id);
    ASSERT_TRUE(v) << k.texto;
    ASSERT_FALSE(t.vista.avisos.empty());
    EXPECT_EQ(t.vista.avisos.front().first, "PONGA EL DEDO");
    EXPECT_EQ(t.vista.avisos.back(), std::make_pair(k.texto, k.color));
  }
  // No id typed: the operator is told and nothing is sent.
  Banco t(Linea(1, 3));
  ASSERT_EQ(t.a.ElegirEquipo(1), FinEleccion::Elegido);
  const std::size_t antes = t.Modulo(0).paquetes.size();
  EXPECT_FALSE(t.a.Verificar(" "));
  EXPECT_EQ(t.Preguntas().back(), "Identificador no ingresado");
  EXPECT_EQ(t.Modulo(0).paquetes.size(), antes);
}

TEST(AdministracionHuellas, an_enrolment_refuses_an_identifier_out_of_its_range_before_asking_the_module) {
  for (const char* id : {"0", "2000000001", "1e10", "1e300", "-1e300", "99999999999999999999"}) {
    Banco t(Linea(1));
    ASSERT_EQ(t.a.ElegirEquipo(1), FinEleccion::Elegido);
    const std::size_t antes = t.Modulo(0).paquetes.size();
    std::string nombre = "PEREZ JUAN";
    t.a.Enrolar(id, nombre, 6);
    EXPECT_EQ(t.Preguntas().back(), "El identificador va de 1 a 2000000000") << id;
    EXPECT_EQ(t.Modulo(0).paquetes.size(), antes) << id;
  }
}

TEST(AdministracionHuellas, the_disk_template_check_never_touches_a_real_user_100) {
  Banco t(Linea(1, 0));
  ASSERT_EQ(t.a.ElegirEquipo(1), FinEleccion::Elegido);
  const std::string real = sim::TemplateDePrueba(100), disco = sim::TemplateDePrueba(5);
  t.b.sim.ConModulo(kSerie, 0, [&](sim::ModuloSimulado& m) {
    // User 100 is a real person here; the finger placed is the disk template's.
    sim::Colocacion c;
    c.templateDedo = disco;
    m.Colocar(c);
  });
  t.Archivo(100, "REAL", {real});
  std::vector<int64_t> ids{100};
  ASSERT_EQ(t.a.EnviarAlSensor(ids), 1);
  const auto v = t.a.VerificarTemplateDeDisco(disco + "\n");
  ASSERT_TRUE(v);
  EXPECT_EQ(*v, bandera::Exito);
  const auto m = t.Modulo(0);
  ASSERT_EQ(m.usuarios.size(), 1u);
  EXPECT_EQ(m.usuarios.at(100), std::vector<std::string>{real});
  EXPECT_FALSE(t.a.RecargarDisco);
  // The temporary user was above every person's id.
  bool temporal = false;
  for (const auto& p : m.paquetes)
    if (p.comando == comando::EnrolarTemplate) temporal |= p.param > kMaximoIdentificador;
  EXPECT_TRUE(temporal);
}

TEST(AdministracionHuellas, deletions_in_the_module_leave_the_disk_alone) {
  Banco t(Linea(1, 4));
  ASSERT_EQ(t.a.ElegirEquipo(1), FinEleccion::Elegido);
  t.Archivo(2, "DOS", {sim::TemplateDePrueba(2)});
  t.a.BorrarPersonas({2, 3});
  EXPECT_EQ(t.Modulo(0).usuarios.count(2), 0u);
  EXPECT_EQ(t.Modulo(0).usuarios.count(3), 0u);
  EXPECT_EQ(t.a.listaModulo.usuarios.size(), 2u);  // read again
  EXPECT_TRUE(t.a.ListaSensorLeida);
  EXPECT_TRUE(t.b.ep.Existe("HUELLAS/H0000000002.hul"));
  EXPECT_TRUE(t.a.BorrarTodas());
  EXPECT_TRUE(t.Modulo(0).usuarios.empty());
  EXPECT_TRUE(t.a.listaModulo.usuarios.empty());
  EXPECT_TRUE(t.b.ep.Existe("HUELLAS/H0000000002.hul"));
}

TEST(AdministracionHuellas, module_users_saved_to_disk_and_disk_persons_sent_back_arrive_unchanged) {
  Banco t(Linea(1, 3));
  ASSERT_EQ(t.a.ElegirEquipo(1), FinEleccion::Elegido);
  ASSERT_TRUE(GuardarEnArchivoDeNombres(t.b.ep.temporal.Ruta(), NombreDeArchivo("TRES TOMAS"), 3));
  const auto modulo = t.Modulo(0).usuarios;
  std::vector<UsuarioModulo> seleccion;
  for (const auto& u : t.a.listaModulo.usuarios)
    if (u.id == 2 || u.id == 3) seleccion.push_back(u);
  ASSERT_EQ(seleccion.size(), 2u);
  EXPECT_EQ(t.a.GuardarEnDisco(seleccion), 2);
  EXPECT_TRUE(seleccion.empty());
  const IdeEnMemoria p = t.Leer(2);
  EXPECT_EQ(p.Cantidad, "03");
  EXPECT_EQ(p.Calidades, "000000");
  EXPECT_EQ(p.Dedos, "012");
  EXPECT_EQ(p.Nombre, std::string(30, ' '));
  EXPECT_EQ(t.Leer(3).Nombre, NombreDeArchivo("TRES TOMAS"));

  // Sent back after the module lost them: the module holds them as before.
  EXPECT_TRUE(t.a.BorrarTodas());
  t.b.ep.dialogos.preguntas.clear();
  std::vector<int64_t> ids{2, 3};
  EXPECT_EQ(t.a.EnviarAlSensor(ids), 2);
  EXPECT_TRUE(ids.empty());
  EXPECT_EQ(t.Preguntas(), (std::vector<std::string>{"Se agregaron 2 personas con sus huellas"}));
  EXPECT_EQ(t.Modulo(0).usuarios.at(2), modulo.at(2));
  EXPECT_EQ(t.Modulo(0).usuarios.at(3), modulo.at(3));
  EXPECT_FALSE(t.a.ListaSensorLeida);

  // Nothing selected: that is said, and the module is not asked anything.
  const std::size_t paquetes = t.Modulo(0).paquetes.size();
  std::vector<int64_t> ninguno;
  EXPECT_EQ(t.a.EnviarAlSensor(ninguno), 0);
  EXPECT_EQ(t.Preguntas().back(), "No se seleccion\xF3 ninguna persona: no se envi\xF3 nada al sensor.");
  EXPECT_EQ(t.Modulo(0).paquetes.size(), paquetes);
}

TEST(AdministracionHuellas, sending_to_a_full_module_stops_says_who_was_not_added_and_takes_out_what_was_half_sent) {
  struct Caso {
    int capacidad;
    std::vector<int64_t> enviar;
    std::vector<uint32_t> quedan;  // users the module holds afterwards
    std::string mensaje;
    std::size_t subidas;  // template uploads the module received
  };
  const std::vector<Caso> casos{
      {1, {2, 3}, {},
       "Se agregaron 0 personas con sus huellas\r\nEl sensor est\xE1 lleno: no se agregaron las personas 2, 3.\r\n"
       "El sensor qued\xF3 sin las huellas de las personas 2.",
       2},
      {2, {3, 2, 4}, {3},
       "Se agregaron 1 personas con sus huellas\r\nEl sensor est\xE1 lleno: no se agregaron las personas 2, 4.\r\n"
       "El sensor qued\xF3 sin las huellas de las personas 2.",
       3},
  };
  for (const Caso& k : casos) {
    sim::ConfiguracionLinea c = Linea(1);
    c.relojes[0].modulos[0].capacidad = k.capacidad;
    Banco t(c);
    ASSERT_EQ(t.a.ElegirEquipo(1), FinEleccion::Elegido);
    t.Archivo(2, "DOS", {sim::TemplateDePrueba(21), sim::TemplateDePrueba(22), sim::TemplateDePrueba(23)});
    t.Archivo(3, "TRES", {sim::TemplateDePrueba(31)});
    t.Archivo(4, "CUATRO", {sim::TemplateDePrueba(41)});
    std::vector<int64_t> ids = k.enviar;
    t.a.EnviarAlSensor(ids);
    EXPECT_EQ(t.Preguntas().back(), k.mensaje);
    const auto m = t.Modulo(0);
    std::vector<uint32_t> quedan;
    for (const auto& [id, templates] : m.usuarios) quedan.push_back(id);
    EXPECT_EQ(quedan, k.quedan);
    EXPECT_EQ(m.fijados, static_cast<int>(k.quedan.size())) << "only whole persons are committed";
    std::size_t subidas = 0;
    for (const auto& p : m.paquetes) subidas += p.comando == comando::EnrolarTemplate;
    EXPECT_EQ(subidas, k.subidas) << "a full module's refusal is not sent again";
    // The persons not added stay selected.
    EXPECT_EQ(ids.size(), k.enviar.size() - k.quedan.size());
  }
}

TEST(AdministracionHuellas, a_person_whose_commit_goes_unanswered_is_not_counted_as_added) {
  Banco t(Linea(1));
  ASSERT_EQ(t.a.ElegirEquipo(1), FinEleccion::Elegido);
  t.Archivo(2, "DOS", {sim::TemplateDePrueba(21)});
  t.Archivo(3, "TRES", {sim::TemplateDePrueba(31)});
  t.Fallas({"fijado-mudo=100"});
  t.b.ep.dialogos.preguntas.clear();
  std::vector<int64_t> ids{2, 3};
  EXPECT_EQ(t.a.EnviarAlSensor(ids), 0);
  EXPECT_EQ(ids, (std::vector<int64_t>{2, 3})) << "both stay selected, to be sent again";
  EXPECT_EQ(t.Preguntas(), std::vector<std::string>{
                               "Se agregaron 0 personas con sus huellas\r\n"
                               "El modulo de huella no responde: no contest\xF3 a todo lo pedido en el env\xEDo de las "
                               "personas 2, 3.\r\n"
                               "Lo enviado de la persona 2 qued\xF3 en el sensor sin confirmar.\r\n"
                               "Lo enviado de la persona 3 qued\xF3 en el sensor sin confirmar."});
  // The module did take them; only its replies to the commit were lost.
  EXPECT_EQ(t.Modulo(0).usuarios.count(2) + t.Modulo(0).usuarios.count(3), 2u);
}

// An upload the module takes is stored, each time it takes it: an upload
// whose reply does not come in time is never sent again blindly. The
// module is asked what it holds of the person instead, and ends holding
// each template of the file once; when that cannot be had, the end message
// says so.
TEST(AdministracionHuellas, an_upload_answered_late_or_not_at_all_leaves_each_template_in_the_module_once) {
  using Usuarios = std::map<uint32_t, std::vector<std::string>>;
  const std::vector<std::string> diez{sim::TemplateDePrueba(101), sim::TemplateDePrueba(102),
                                      sim::TemplateDePrueba(103)};
  const std::vector<std::string> once{sim::TemplateDePrueba(111), sim::TemplateDePrueba(112)};
  const Usuarios enteros{{10, diez}, {11, once}};
  const std::string agregadas = "Se agregaron 2 personas con sus huellas";
  struct Caso {
    const char* nombre;
    std::vector<std::string> fallas;
    std::size_t subidas;  // uploads the module received
    std::string mensaje;
    Usuarios quedan;
  };
  const std::vector<Caso> casos{
      {"every reply 2.5 s late", {"demora=2500"}, 5, agregadas, enteros},
      {"every reply 1.3 s late", {"demora=1300"}, 5, agregadas, enteros},
      {"an upload answered after its whole wait", {"subida-tardia=1:6000"}, 5, agregadas, enteros},
      {"two uploads stored, their replies lost", {"subida-muda=2"}, 5, agregadas, enteros},
      {"an upload lost on the way: found missing, sent again", {"subida-perdida=1"}, 6, agregadas, enteros},
      {"an upload stored twice and unanswered: the person cleared and sent once more",
       {"subida-doble=1", "subida-muda=1"}, 6, agregadas, enteros},
      {"stored twice every time: the person taken out, and said",
       {"subida-doble=2", "subida-muda=2"}, 4,
       "Se agregaron 1 personas con sus huellas\r\nNo se logr\xF3 que el sensor guardara una sola vez cada huella de "
       "las personas 10.\r\nEl sensor qued\xF3 sin las huellas de las personas 10.",
       {{11, once}}},
      // Unanswered, and what the module holds of 10 never comes: the
      // template may be there, uncommitted, and that is said.
      {"what the module holds cannot be read", {"subida-muda=1", "sin-bloque=" + std::to_string(kFallasComprobacion)},
       1,
       "Se agregaron 0 personas con sus huellas\r\nEl modulo de huella no responde: no se agregaron las personas 10, "
       "11.\r\nLo enviado de la persona 10 qued\xF3 en el sensor sin confirmar.",
       {{10, {diez[0]}}}},
  };
  for (const Caso& k : casos) {
    sim::ConfiguracionLinea c = Linea(1);
    c.relojes[0].modulos[0].usuarios = {{10, {sim::TemplateDePrueba(901)}}};
    Banco t(c);
    ASSERT_EQ(t.a.ElegirEquipo(1), FinEleccion::Elegido) << k.nombre;
    t.Archivo(10, "DIEZ", diez);
    t.Archivo(11, "ONCE", once);
    t.Fallas(k.fallas);
    t.b.ep.dialogos.preguntas.clear();
    std::vector<int64_t> ids{10, 11};
    t.a.EnviarAlSensor(ids);
    EXPECT_EQ(t.Preguntas(), std::vector<std::string>{k.mensaje}) << k.nombre;
    const auto m = t.Modulo(0);
    // How many templates each person holds says a copy at a glance.
    std::map<uint32_t, std::size_t> tiene, esperado;
    for (const auto& [id, ts] : m.usuarios) tiene[id] = ts.size();
    for (const auto& [id, ts] : k.quedan) esperado[id] = ts.size();
    EXPECT_EQ(tiene, esperado) << k.nombre;
    EXPECT_TRUE(m.usuarios == k.quedan) << k.nombre << ": the templates of the files, each once";
    std::size_t subidas = 0;
    for (const auto& p : m.paquetes) subidas += p.comando == comando::EnrolarTemplate;
    EXPECT_EQ(subidas, k.subidas) << k.nombre;
  }
}

// An answer to an upload names no upload: one the module (or the line)
// sends again a little later is taken for the next upload's, and the
// next upload's own answer, a refusal among them, goes unseen or is taken
// for the one after. What the module holds of each person is read back
// before it is committed: every person holds each template of its file
// once, or the end message names it.
TEST(AdministracionHuellas, an_upload_answer_that_comes_twice_leaves_each_template_once_or_the_person_named) {
  using Usuarios = std::map<uint32_t, std::vector<std::string>>;
  const auto templates = [](uint32_t id, int n) {
    std::vector<std::string> t;
    for (int k = 1; k <= n; ++k) t.push_back(sim::TemplateDePrueba(id * 10 + static_cast<uint32_t>(k)));
    return t;
  };
  const Usuarios archivos{{10, templates(10, 3)}, {11, templates(11, 3)}, {12, templates(12, 2)}};
  struct Caso {
    const char* nombre;
    std::vector<std::string> fallas;
    int capacidad;
    std::string mensaje;
    std::vector<uint32_t> enteros;  // the persons the module holds, each whole
  };
  const std::vector<Caso> casos{
      // Uploads 1 to 3 are person 10's, 4 to 6 person 11's, 7 and 8 person 12's.
      {"the answer to 11's first template again, 11's second refused",
       {"subida-repetida=1:100:3", "subida-rechazada=1:4"}, 2000, "Se agregaron 3 personas con sus huellas",
       {10, 11, 12}},
      {"the same from a slow module: the refusal taken for 11's third template",
       {"demora=300", "subida-repetida=1:100:3", "subida-rechazada=1:4"}, 2000,
       "Se agregaron 3 personas con sus huellas", {10, 11, 12}},
      {"the same, sent again 2 s later", {"subida-repetida=1:2000:3", "subida-rechazada=1:4"}, 2000,
       "Se agregaron 3 personas con sus huellas", {10, 11, 12}},
      {"an answer again among answers that all stored", {"subida-repetida=1:50"}, 2000,
       "Se agregaron 3 personas con sus huellas", {10, 11, 12}},
      {"the answer to 12's first template again, the module full at its second",
       {"subida-repetida=1:100:6"}, 7,
       "Se agregaron 2 personas con sus huellas\r\nEl sensor est\xE1 lleno: no se agregaron las personas 12.\r\n"
       "El sensor qued\xF3 sin las huellas de las personas 12.",
       {10, 11}},
      // 10's second upload refused once: what the module holds of 10 is
      // read back, and never comes. Its uploads stay uncommitted, and that
      // is said.
      {"the read-back unanswered", {"subida-rechazada=1:1", "sin-bloque=" + std::to_string(kFallasComprobacion)},
       2000,
       "Se agregaron 0 personas con sus huellas\r\nEl modulo de huella no responde: no se agregaron las personas "
       "10, 11, 12.\r\nLo enviado de la persona 10 qued\xF3 en el sensor sin confirmar.",
       {10}},
  };
  for (const Caso& k : casos) {
    sim::ConfiguracionLinea c = Linea(1);
    c.relojes[0].modulos[0].capacidad = k.capacidad;
    Banco t(c);
    ASSERT_EQ(t.a.ElegirEquipo(1), FinEleccion::Elegido) << k.nombre;
    for (const auto& [id, ts] : archivos) t.Archivo(id, "PERSONA", ts);
    t.Fallas(k.fallas);
    t.b.ep.dialogos.preguntas.clear();
    std::vector<int64_t> ids{10, 11, 12};
    t.a.EnviarAlSensor(ids);
    EXPECT_EQ(t.Preguntas(), std::vector<std::string>{k.mensaje}) << k.nombre;
    Usuarios esperado;
    for (uint32_t id : k.enteros) esperado[id] = archivos.at(id);
    std::map<uint32_t, std::size_t> tiene, debe;
    for (const auto& [id, ts] : t.Modulo(0).usuarios) tiene[id] = ts.size();
    for (const auto& [id, ts] : esperado) debe[id] = ts.size();
    EXPECT_EQ(tiene, debe) << k.nombre;
    EXPECT_TRUE(t.Modulo(0).usuarios == esperado) << k.nombre << ": the templates of the files, each once";
  }
}

// A line or relay that brings every answer twice, the copy later: the
// copy of one template's answer, taken for the next one's, made a read
// give each template twice, and every person read back so was cleared. Each
// answer is taken for its own request only, and the module is read back
// only when the line gave reason to doubt its answers: each person ends
// holding each template of its file once (person 10 held 2 before the
// send), and a save writes what the module holds. On a clean line the
// send asks one question per person after its uploads, not a download.
TEST(AdministracionHuellas, on_a_line_that_repeats_answers_sends_and_saves_keep_each_template_once) {
  using Usuarios = std::map<uint32_t, std::vector<std::string>>;
  const auto plantillas = [](uint32_t desde, int n) {
    std::vector<std::string> t;
    for (int i = 0; i < n; ++i) t.push_back(sim::TemplateDePrueba(desde + static_cast<uint32_t>(i)));
    return t;
  };
  const auto viejas = plantillas(901, 2), otra = plantillas(931, 1);
  const Usuarios archivos{{10, plantillas(101, 3)}, {11, plantillas(111, 2)}, {12, plantillas(121, 2)}};
  Usuarios todos = archivos;
  todos[13] = otra;
  const std::string agregadas = "Se agregaron 3 personas con sus huellas";
  struct Caso {
    const char* nombre;
    std::vector<std::string> fallas;
    int capacidad;
    std::string mensaje;
    Usuarios quedan;
    std::size_t preguntas;  // template requests of the send; 0: not counted
  };
  const std::vector<Caso> casos{
      {"a clean line: one question per person", {}, 2000, agregadas, todos, 3},
      {"every answer again 10 ms later", {"respuesta-repetida=0:10"}, 2000, agregadas, todos, 0},
      {"every answer again 300 ms later", {"respuesta-repetida=0:300"}, 2000, agregadas, todos, 0},
      {"every answer again 1 s later", {"respuesta-repetida=0:1000"}, 2000, agregadas, todos, 0},
      {"a slow module, every answer again 500 ms later", {"demora=300", "respuesta-repetida=0:500"}, 2000,
       agregadas, todos, 0},
      // 10's 3, 11's 2 and 13's 1 leave room for one of 12's.
      {"every answer again 300 ms later, the module full at 12's second", {"respuesta-repetida=0:300"}, 7,
       "Se agregaron 2 personas con sus huellas\r\nEl sensor est\xE1 lleno: no se agregaron las personas 12.\r\n"
       "El sensor qued\xF3 sin las huellas de las personas 12.",
       {{10, archivos.at(10)}, {11, archivos.at(11)}, {13, otra}}, 0},
      // The answers alone say nothing of it; the question after the
      // uploads finds a template more than were sent.
      {"an upload stored twice, answered once", {"subida-doble=1"}, 2000, agregadas, todos, 0},
  };
  for (const Caso& k : casos) {
    sim::ConfiguracionLinea c = Linea(1);
    c.velocidad = 9600;
    c.relojes[0].modulos[0].usuarios = {{10, viejas}, {13, otra}};
    c.relojes[0].modulos[0].capacidad = k.capacidad;
    Banco t(c);
    ASSERT_EQ(t.a.ElegirEquipo(1), FinEleccion::Elegido) << k.nombre;
    for (const auto& [id, ts] : archivos) t.Archivo(id, "PERSONA", ts);
    const std::size_t antes = t.Modulo(0).paquetes.size();
    t.Fallas(k.fallas);
    t.b.ep.dialogos.preguntas.clear();
    std::vector<int64_t> ids{10, 11, 12};
    t.a.EnviarAlSensor(ids);
    EXPECT_EQ(t.Preguntas(), std::vector<std::string>{k.mensaje}) << k.nombre;
    const sim::DatosModulo m = t.Modulo(0);
    EXPECT_TRUE(m.usuarios == k.quedan) << k.nombre << ": the templates of the files, each once";
    if (k.preguntas > 0) {
      std::size_t preguntas = 0;
      for (std::size_t i = antes; i < m.paquetes.size(); ++i)
        preguntas += m.paquetes[i].comando == comando::BajarTemplate && m.paquetes[i].flag == bandera::PedirTemplate;
      EXPECT_EQ(preguntas, k.preguntas) << k.nombre;
    }

    // Every person the module holds saved to disk on the same line.
    t.b.ep.dialogos.preguntas.clear();
    std::vector<UsuarioModulo> seleccion;
    for (const auto& [id, ts] : m.usuarios) seleccion.push_back({id, static_cast<int>(ts.size())});
    EXPECT_EQ(t.a.GuardarEnDisco(seleccion), static_cast<int>(m.usuarios.size())) << k.nombre;
    EXPECT_TRUE(t.Preguntas().empty()) << k.nombre;
    for (const auto& [id, ts] : m.usuarios) {
      std::string enModulo;
      for (const std::string& x : ts) enModulo += x + "\n";
      const IdeEnMemoria p = t.Leer(id);
      EXPECT_EQ(p.CantidadTemplates(), static_cast<int>(ts.size())) << k.nombre << ": person " << id;
      EXPECT_TRUE(p.Templates == enModulo) << k.nombre << ": person " << id << ", what the module holds";
    }
  }
}

// A read-back block cut short (a noisy line) is read again: the send and
// the save end as they went, without a box saying the module did not
// answer.
TEST(AdministracionHuellas, a_block_cut_short_and_read_again_is_no_silent_module) {
  Banco t(Linea(1));
  ASSERT_EQ(t.a.ElegirEquipo(1), FinEleccion::Elegido);
  const std::vector<std::string> dos{sim::TemplateDePrueba(21), sim::TemplateDePrueba(22)};
  const std::vector<std::string> tres{sim::TemplateDePrueba(31)};
  t.Archivo(2, "DOS", dos);
  t.Archivo(3, "TRES", tres);
  // 2's second upload refused once: what the module holds of 2 is read
  // back, and that read's first block comes cut.
  t.Fallas({"subida-rechazada=1:1", "bloque-corto=1"});
  t.b.ep.dialogos.preguntas.clear();
  std::vector<int64_t> ids{2, 3};
  EXPECT_EQ(t.a.EnviarAlSensor(ids), 2);
  EXPECT_EQ(t.Preguntas(), std::vector<std::string>{"Se agregaron 2 personas con sus huellas"});
  EXPECT_TRUE(t.Modulo(0).usuarios == (std::map<uint32_t, std::vector<std::string>>{{2, dos}, {3, tres}}));

  t.Fallas({"bloque-corto=1"});
  t.b.ep.dialogos.preguntas.clear();
  std::vector<UsuarioModulo> seleccion{{2, 2}, {3, 1}};
  EXPECT_EQ(t.a.GuardarEnDisco(seleccion), 2);
  EXPECT_TRUE(t.Preguntas().empty());
  EXPECT_EQ(t.Leer(2).Templates, dos[0] + "\n" + dos[1] + "\n");
}

TEST(AdministracionHuellas, persons_whose_file_cannot_be_read_whole_are_not_touched_in_the_module) {
  sim::ConfiguracionLinea c = Linea(1);
  auto& usuarios = c.relojes[0].modulos[0].usuarios;
  usuarios[10] = {sim::TemplateDePrueba(101), sim::TemplateDePrueba(102)};
  usuarios[13] = {sim::TemplateDePrueba(131)};
  Banco t(c);
  ASSERT_EQ(t.a.ElegirEquipo(1), FinEleccion::Elegido);
  t.Archivo(11, "ONCE", {sim::TemplateDePrueba(111)});
  t.b.ep.Escribir("HUELLAS/H0000000010.hul", "");
  const auto modulo = t.Modulo(0).usuarios;
  t.b.ep.dialogos.preguntas.clear();
  std::vector<int64_t> ids{10, 11, 13};  // 13's file is gone since the list was read
  EXPECT_EQ(t.a.EnviarAlSensor(ids), 1);
  EXPECT_EQ(ids, (std::vector<int64_t>{10, 13}));
  EXPECT_EQ(t.Preguntas(), (std::vector<std::string>{
                               "Se agregaron 1 personas con sus huellas\r\n"
                               "No se enviaron los archivos ilegibles H0000000010.hul.\r\n"
                               "No se enviaron las personas 13: su archivo ya no est\xE1 en el disco."}));
  const auto m = t.Modulo(0);
  EXPECT_EQ(m.usuarios.at(10), modulo.at(10));
  EXPECT_EQ(m.usuarios.at(13), modulo.at(13));
  EXPECT_EQ(m.usuarios.at(11), std::vector<std::string>{sim::TemplateDePrueba(111)});
  for (const auto& p : m.paquetes) EXPECT_TRUE(p.param == 11 || p.comando != comando::BorrarUsuario) << p.param;
}

TEST(AdministracionHuellas, a_module_silent_during_a_save_names_the_person_and_leaves_every_file_as_it_was) {
  const std::string archivo = "El modulo de huella no responde: no se obtuvieron las huellas de la persona ";
  struct Caso {
    std::vector<UsuarioModulo> seleccion;
    std::string mensaje;
  };
  const std::vector<Caso> casos{
      {{{10, 2}, {11, 2}, {12, 2}},
       archivo + "10; el archivo H0000000010.hul no se modific\xF3.\r\nNo se pidieron las personas 11, 12: sus "
                 "archivos quedan como estaban."},
      {{{11, 2}}, archivo + "11; no se guard\xF3."},
  };
  for (const Caso& k : casos) {
    Banco t(Linea(1, 12));
    ASSERT_EQ(t.a.ElegirEquipo(1), FinEleccion::Elegido);
    t.Archivo(10, "DIEZ", {sim::TemplateDePrueba(9)});
    const std::string h10 = t.b.ep.Leer("HUELLAS/H0000000010.hul");
    t.b.sim.ConModulo(kSerie, 0, [](sim::ModuloSimulado& m) { m.Fallas().silencio = -1; });
    t.b.ep.dialogos.preguntas.clear();
    std::vector<UsuarioModulo> seleccion = k.seleccion;
    EXPECT_EQ(t.a.GuardarEnDisco(seleccion), 0);
    EXPECT_EQ(t.Preguntas(), std::vector<std::string>{k.mensaje}) << "said once, with whom";
    EXPECT_EQ(seleccion.size(), k.seleccion.size()) << "every person stays selected";
    EXPECT_EQ(t.b.ep.Leer("HUELLAS/H0000000010.hul"), h10);
    EXPECT_EQ(t.b.ep.Leer("HUELLAS/BACK/H0000000010.hul"), h10);
    EXPECT_FALSE(t.b.ep.Existe("HUELLAS/H0000000011.hul"));
    EXPECT_FALSE(t.b.ep.Existe("HUELLAS/H0000000012.hul"));
    // The persons after the silent one were not asked.
    for (const auto& p : t.Modulo(0).paquetes)
      EXPECT_TRUE(p.param == k.seleccion[0].id || p.comando != comando::BajarTemplate) << p.param;
  }
}

// The module gives more templates than its list showed (the list is
// older, or the read went wrong twice alike): the file is not rewritten
// with what cannot be told right.
TEST(AdministracionHuellas, a_save_that_reads_more_templates_than_the_list_showed_leaves_the_file_and_says_so) {
  sim::ConfiguracionLinea c = Linea(1);
  c.relojes[0].modulos[0].usuarios[10] = {sim::TemplateDePrueba(1), sim::TemplateDePrueba(2), sim::TemplateDePrueba(3)};
  Banco t(c);
  ASSERT_EQ(t.a.ElegirEquipo(1), FinEleccion::Elegido);
  t.Archivo(10, "DIEZ", {sim::TemplateDePrueba(9)});
  const std::string h10 = t.b.ep.Leer("HUELLAS/H0000000010.hul");
  t.b.ep.dialogos.preguntas.clear();
  std::vector<UsuarioModulo> seleccion{{10, 2}};
  EXPECT_EQ(t.a.GuardarEnDisco(seleccion), 0);
  EXPECT_EQ(t.Preguntas(), std::vector<std::string>{"El sensor entreg\xF3 3 huellas de la persona 10 y la lista "
                                                    "mostraba 2: el archivo H0000000010.hul no se modific\xF3."});
  EXPECT_EQ(seleccion.size(), 1u);
  EXPECT_EQ(t.b.ep.Leer("HUELLAS/H0000000010.hul"), h10);
}

TEST(AdministracionHuellas, a_module_user_with_more_templates_than_a_file_holds_is_refused_clearly) {
  sim::ConfiguracionLinea c = Linea(1);
  std::vector<std::string> once;
  for (uint32_t i = 0; i < 11; ++i) once.push_back(sim::TemplateDePrueba(i));
  c.relojes[0].modulos[0].usuarios[9] = once;
  Banco t(c);
  ASSERT_EQ(t.a.ElegirEquipo(1), FinEleccion::Elegido);
  std::vector<UsuarioModulo> seleccion{{9, 11}};
  EXPECT_EQ(t.a.GuardarEnDisco(seleccion), 0);
  ASSERT_EQ(seleccion.size(), 1u);  // still selected
  EXPECT_NE(t.Preguntas().back().find("tiene 11 huellas"), std::string::npos);
  EXPECT_FALSE(t.b.ep.Existe("HUELLAS/H0000000009.hul"));
}

}  // namespace
}  // namespace vw::huella
