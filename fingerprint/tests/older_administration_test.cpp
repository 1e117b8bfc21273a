// The older fingerprint window's procedures against a simulated VORN clock
// with older modules on its sensors: the clock and sensor choice and the
// close with their LEDs, the download with a failed read, identification,
// enrolment, data change, deletions that change grids and lists only once
// the module confirmed, person files sent back, the export and the module
// configuration.
#include "fingerprint/older_administration.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "config/clock_record.h"
#include "fingerprint/person_files.h"
#include "fingerprint/tests/older_fixture.h"
#include "link/link_support.h"
#include "platform/hex_digits.h"

namespace vw::huella::anterior {
namespace {

struct Banco {
  explicit Banco(int personas = 3, int sensores = 2) : b({VornConSensores("00123", sensores, personas)}) {
    b.Abrir();
  }
  BancoAnterior b;
  ListaFija<10> titulos;
  struct VistaPrueba : VistaHuellasAnterior {
    std::function<void()> alRefrescar;
    void Refrescar() override {
      if (alRefrescar) alRefrescar();
    }
  } vista;
  std::unique_ptr<AdministracionHuellasAnterior> a =
      std::make_unique<AdministracionHuellasAnterior>(b.e, titulos, vista, b.cancelar, ModosVentanaAnterior{});

  sim::DatosModuloAnterior Modulo(std::size_t sensor = 0) {
    sim::DatosModuloAnterior d;
    b.sim.Procesar();
    b.sim.ConModuloAnterior("00123", sensor, [&](sim::ModuloAnteriorSimulado& m) { d = m.Datos(); });
    return d;
  }
  // Person `id`'s finger `dedo` placed for both placements of an enrolment.
  void DedoEnrolado(uint16_t id, uint16_t dedo) {
    b.sim.ConModuloAnterior("00123", 0, [id, dedo](sim::ModuloAnteriorSimulado& m) {
      m.Colocar({id, dedo, {}});
      m.Colocar({id, dedo, {}});
    });
  }
  void Fallas(const sim::FallasModuloAnterior& f, std::size_t sensor = 0) {
    b.sim.ConModuloAnterior("00123", sensor, [&](sim::ModuloAnteriorSimulado& m) { m.Fallas() = f; });
  }
  std::vector<std::string> Relevos() {
    std::vector<std::string> r;
    const auto datos = b.sim.Datos("00123");
    for (const auto& c : datos->comandos)
      if (c.texto.rfind("W8700", 0) == 0 || c.texto == "W000000") r.push_back(c.texto);
    return r;
  }
  std::vector<std::string> Mensajes() {
    std::vector<std::string> m;
    for (const auto& p : b.ep.dialogos.preguntas) m.push_back(p.texto);
    return m;
  }
  void Elegir() { ASSERT_EQ(a->ElegirEquipo(1), FinEleccionAnterior::Elegido); }
  // The module's persons downloaded to disk and deleted from the module,
  // the disk grid read: what the module held of them.
  std::map<uint16_t, sim::PersonaAnterior> PersonasSoloEnDisco() {
    a->BajarHuellas();
    const auto personas = Modulo().personas;
    b.ep.dialogos.respuestas = {Respuesta::Yes};
    a->BorrarTodas();
    a->MostrarHuellasDeDisco();
    return personas;
  }
  // What the disk operations that answer later gave (the script answers at
  // once): nothing when they asked nothing.
  std::optional<bool> Exportar() {
    std::optional<bool> r;
    a->ExportarLegajos([&](bool hecho) { r = hecho; });
    return r;
  }
  std::optional<bool> BorrarDeDisco(std::size_t fila) {
    std::optional<bool> r;
    a->BorrarArchivoDeDisco(fila, [&](bool hecho) { r = hecho; });
    return r;
  }
};

CamposPersona Campos(std::initializer_list<std::string> c) {
  CamposPersona r;
  std::size_t i = 0;
  for (const auto& s : c) r[i++] = s;
  return r;
}

TEST(OlderAdministration, the_command_line_switches_are_lower_cased_substrings) {
  const ModosVentanaAnterior m = ModosDeLineaComandos("/MONITORCOMM /Hsr");
  EXPECT_TRUE(m.MonitorHuellas);
  EXPECT_TRUE(m.ModoDirecto);
  EXPECT_FALSE(m.ModoSinSensor);
  EXPECT_TRUE(ModosDeLineaComandos("x /rsh").ModoSinSensor);
}

TEST(OlderAdministration, empty_captions_become_dato_and_their_number_and_are_kept) {
  BancoAnterior b;
  ListaFija<10> titulos;
  titulos.Fijar(1, "Nombre");
  VistaHuellasAnterior vista;
  AdministracionHuellasAnterior a(b.e, titulos, vista, b.cancelar, {});
  EXPECT_EQ(a.Titulo(1), "Nombre");
  EXPECT_EQ(a.Titulo(3), "Dato3");
  EXPECT_EQ(titulos[3], "Dato3");
  a.CambiarTitulo(3, "");
  EXPECT_EQ(titulos[3], "");
}

TEST(OlderAdministration, a_clock_with_both_sensors_relays_to_each_sets_their_leds_and_ends_on_sensor_1) {
  Banco t;
  t.b.ep.Escribir("FPA00123.TXT", "Person-7.imd\r\n");
  ASSERT_TRUE(GrabarArchivoPersona(t.b.ep.entorno.carpeta, 7,
                                   ArmarRegistroPersona(ArmarDatosPersona(7, Campos({"ANA"})), "")));
  t.Elegir();
  EXPECT_TRUE(t.a->Sensor1Habilitado);
  EXPECT_TRUE(t.a->Sensor2Habilitado);
  EXPECT_EQ(t.a->SensorActivo, 1);
  EXPECT_TRUE(t.a->TabsHabilitados);
  EXPECT_EQ(t.Relevos(), (std::vector<std::string>{"W8700FF000000", "W8700FFFF0000", "W8700FF000000"}));
  const std::vector<sim::LedAnterior> rojos{{1, 0, 1}, {0, 0, 1}};
  EXPECT_EQ(t.Modulo(0).leds, rojos);
  EXPECT_EQ(t.Modulo(1).leds, rojos);
  ASSERT_EQ(t.a->sensor.Personas(), 1);
  EXPECT_EQ(t.a->sensor.Fila(0).campos[0], "ANA");
  EXPECT_EQ(t.a->Label6, "1 huellas registradas en el equipo");

  // Closing leaves each sensor green and blinking red, then releases.
  EXPECT_TRUE(t.a->Cerrar());
  const std::vector<sim::LedAnterior> cierre{{1, 0, 1}, {0, 0, 1}, {1, 0, 2}, {0, 1, 1}};
  EXPECT_EQ(t.Modulo(0).leds, cierre);
  EXPECT_EQ(t.Modulo(1).leds, cierre);
  const auto r = t.Relevos();
  EXPECT_EQ(std::vector<std::string>(r.end() - 4, r.end()),
            (std::vector<std::string>{"W8700FF000000", "W8700FFFF0000", "W8700FF000000", "W870000000000"}));
}

TEST(OlderAdministration, a_clock_of_the_current_generation_is_handed_over_without_a_word_to_it) {
  Banco t;
  t.b.config.ConfiguracionArchivo[1][campo::FormatoRegistro] = "3 0\\ttttt dd/mm/yy hh:mm rrrrr cc";
  EXPECT_EQ(t.a->ElegirEquipo(1), FinEleccionAnterior::GeneracionActual);
  EXPECT_TRUE(t.b.sim.Datos("00123")->comandos.empty());
}

TEST(OlderAdministration, the_active_sensor_mark_moves_only_when_the_clock_relayed) {
  Banco t;
  t.Elegir();
  t.b.sim.ConReloj("00123", [](sim::RelojSimulado& r) { r.Fallas().nak = 1000; });
  EXPECT_FALSE(t.a->ElegirSensor(2));
  EXPECT_EQ(t.a->SensorActivo, 1);
  EXPECT_EQ(t.Mensajes().back(), "El equipo no pas\xF3 su l\xEDnea al sensor 2");
  t.b.sim.ConReloj("00123", [](sim::RelojSimulado& r) { r.Fallas().nak = 0; });
  EXPECT_TRUE(t.a->ElegirSensor(2));
  EXPECT_EQ(t.a->SensorActivo, 2);
  EXPECT_EQ(t.a->NombreLista(), "FPB00123.TXT");
}

TEST(OlderAdministration, the_memory_status_line_is_the_active_sensor_s_only) {
  Banco t(3);
  t.Elegir();
  t.a->BajarHuellas();
  EXPECT_NE(t.a->EstadoMemoria.find("bytes ocupados"), std::string::npos);
  ASSERT_TRUE(t.a->ElegirSensor(2));
  EXPECT_EQ(t.a->EstadoMemoria, "");
  t.b.ep.dialogos.respuestas = {Respuesta::Yes};
  t.a->BorrarTodas();
  t.a->BajarHuellas();
  EXPECT_EQ(t.a->EstadoMemoria, "262144 bytes libres y 0 bytes ocupados") << "sensor 2's module holds nobody";
}

TEST(OlderAdministration, in_direct_mode_nothing_goes_to_the_clock_and_the_choice_opens_the_module_s_line) {
  // On a serial line or at a network address: no clock command will open
  // the line, so the choice does.
  for (bool red : {false, true}) {
    sim::ConfiguracionModuloAnterior m;
    m.personas = sim::PersonasDePrueba(2);
    BancoAnterior b(m);
    if (red) {
      for (auto* tabla : {&b.config.ConfiguracionArchivo}) {
        (*tabla)[1][campo::Puerto] = "IP";
        (*tabla)[1][campo::Telefono] = "127.0.0.1:3001";
      }
    }
    ListaFija<10> titulos;
    VistaHuellasAnterior vista;
    ModosVentanaAnterior modos;
    modos.ModoDirecto = true;
    AdministracionHuellasAnterior a(b.e, titulos, vista, b.cancelar, modos);
    ASSERT_EQ(a.ElegirEquipo(1), FinEleccionAnterior::Elegido) << red;
    EXPECT_FALSE(a.Sensor1Habilitado);
    EXPECT_EQ(a.SensorActivo, 0);
    EXPECT_EQ(a.NombreLista(), "FPx00001.TXT");
    EXPECT_TRUE(b.Modulo().leds.empty());
    a.BajarHuellas();
    std::vector<std::string> mensajes;
    for (const auto& p : b.ep.dialogos.preguntas) mensajes.push_back(p.texto);
    EXPECT_EQ(mensajes, std::vector<std::string>{"Se bajaron huellas de 2 personas"}) << red;
    EXPECT_EQ(a.sensor.Ids(), (std::vector<std::string>{"1", "2"})) << red;
    EXPECT_TRUE(a.Cerrar());
  }
}

TEST(OlderAdministration, the_download_lists_every_person_saves_them_and_the_sensor_list) {
  Banco t(4);
  t.Elegir();
  ::umask(022);
  t.a->BajarHuellas();
  ASSERT_EQ(t.a->sensor.Personas(), 4);
  EXPECT_EQ(t.a->sensor.Fila(3).Id, "4");
  EXPECT_EQ(t.a->sensor.Fila(3).campos[0], "NOMBRE4");
  EXPECT_EQ(t.Mensajes().back(), "Se bajaron huellas de 4 personas");
  EXPECT_EQ(t.b.ep.Leer("FPA00123.TXT"), "Person-1.imd\r\nPerson-2.imd\r\nPerson-3.imd\r\nPerson-4.imd\r\n");
  const auto archivo = LeerArchivoPersona(t.b.ep.entorno.carpeta, "Person-2.imd");
  ASSERT_TRUE(archivo);
  EXPECT_EQ(*archivo, t.a->sensor.Fila(1).registro);
  struct stat st{};
  ::stat((t.b.ep.entorno.carpeta / "FPPerson" / "Person-2.imd").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_FALSE(t.a->Bajando);
}

// The persons the download asked the list for: the id after which each
// list read asked.
std::vector<uint16_t> LecturasDeListado(const sim::DatosModuloAnterior& d) {
  std::vector<uint16_t> tras;
  for (const auto& p : d.paquetes)
    if (p.opcode == 0x1412 && p.datos.size() == 6 && p.datos[4] == 1)
      tras.push_back(static_cast<uint16_t>(static_cast<uint8_t>(p.datos[0]) | static_cast<uint8_t>(p.datos[1]) << 8));
  return tras;
}

TEST(OlderAdministration, a_failed_list_read_is_asked_again_and_the_download_goes_on_to_the_module_s_count) {
  struct Caso {
    const char* nombre;
    int veces;           // reads of person 2 that fail
    bool ausente;        // C4010006 rather than a wrong data check word
    std::vector<std::string> ids;
    std::vector<uint16_t> lecturas;  // the list reads the module received
    std::string mensaje;
  };
  const std::vector<Caso> casos{
      {"a wrong data check word once", 1, false, {"1", "2", "3", "4"}, {0, 1, 1, 2, 3},
       "Se bajaron huellas de 4 personas"},
      {"result C4010006 once", 1, true, {"1", "2", "3", "4"}, {0, 1, 1, 2, 3}, "Se bajaron huellas de 4 personas"},
      // The person after 1 is then read by its id, and the walk goes on from it.
      {"a read that keeps failing", 1000, true, {"1", "2", "3", "4"}, {0, 1, 1, 1, 2, 3},
       "Se bajaron huellas de 4 personas"},
  };
  for (const Caso& k : casos) {
    Banco t(4);
    t.Elegir();
    sim::FallasModuloAnterior f;
    f.listadoPersona = 2;
    f.listadoVeces = k.veces;
    f.listadoFalla = k.ausente ? sim::FallaListado::Ausente : sim::FallaListado::DatosErroneos;
    t.Fallas(f);
    t.a->BajarHuellas();
    EXPECT_EQ(t.a->sensor.Ids(), k.ids) << k.nombre;
    EXPECT_EQ(LecturasDeListado(t.Modulo()), k.lecturas) << k.nombre;
    const auto m = t.Mensajes();
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m.back(), k.mensaje) << k.nombre;
    // Module refusals are said in the summary, not one box a try.
    EXPECT_EQ(std::count_if(m.begin(), m.end(), [](const std::string& x) { return x.rfind("0x", 0) == 0; }), 0)
        << k.nombre;
    if (!k.ausente) {
      EXPECT_NE(std::find(m.begin(), m.end(), "Data checksum error, try again"), m.end()) << k.nombre;
    }
    std::string lista;
    for (const auto& id : k.ids) {
      lista += "Person-" + id + ".imd\r\n";
      EXPECT_TRUE(t.b.ep.Existe("FPPerson/Person-" + id + ".imd")) << k.nombre;
    }
    EXPECT_EQ(t.b.ep.Leer("FPA00123.TXT"), lista) << k.nombre;
    EXPECT_TRUE(t.a->Modulo().MostrarErroresModulo);
  }
}

TEST(OlderAdministration, a_failed_exchange_does_not_end_the_download_and_the_list_keeps_whom_the_module_may_hold) {
  struct Caso {
    const char* nombre;
    std::function<void(Banco&)> preparar;  // after a first, whole download of persons 1 to 4
    std::vector<std::string> leidas;       // the persons whose files the download wrote
    std::string lista;                     // FPA00123.TXT afterwards
    std::string mensaje;
  };
  const std::string cuatro = "Person-1.imd\r\nPerson-2.imd\r\nPerson-3.imd\r\nPerson-4.imd\r\n";
  const std::vector<Caso> casos{
      {"the read of person 2's record unanswered once",
       [](Banco& t) {
         sim::FallasModuloAnterior f;
         f.silencioPersona = 2;
         f.silencioPersonaVeces = 1;
         t.Fallas(f);
       },
       {"1", "3", "4"}, cuatro,
       "Se bajaron huellas de 3 personas\r\nNo se pudo leer la persona 2 (el sensor no responde)\r\nQuedan en "
       "la lista del sensor, con sus archivos anteriores, 1 personas que no se leyeron"},
      {"the list read that gives person 2 refused three times",
       [](Banco& t) {
         sim::FallasModuloAnterior f;
         f.listadoPersona = 2;
         f.listadoVeces = 3;
         f.listadoFalla = sim::FallaListado::Rechazado;
         t.Fallas(f);
       },
       {"1", "2", "3", "4"}, cuatro, "Se bajaron huellas de 4 personas"},
      {"the list read refused and person 3's record unanswered every time",
       [](Banco& t) {
         sim::FallasModuloAnterior f;
         f.listadoPersona = 3;
         f.listadoVeces = 1000;
         f.listadoFalla = sim::FallaListado::Rechazado;
         f.silencioPersona = 3;
         f.silencioPersonaVeces = 1000;
         t.Fallas(f);
       },
       {"1", "2", "4"}, cuatro,
       "Se bajaron huellas de 3 personas\r\nNo se pudo leer la persona que sigue a la 2 (0xC6000010-Estado del "
       "sensor inv\xE1lido.)\r\nQuedan en la lista del sensor, con sus archivos anteriores, 1 personas que no se "
       "leyeron"},
      {"the module stops answering after person 2",
       [](Banco& t) {
         int refrescos = 0;
         // The first refresh is the download's start; the third follows person 2.
         t.vista.alRefrescar = [&t, refrescos]() mutable {
           if (++refrescos != 3) return;
           sim::FallasModuloAnterior f;
           f.silencio = -1;
           t.Fallas(f);
         };
       },
       {"1", "2"}, cuatro,
       "Se bajaron huellas de 2 personas\r\nNo se pudo leer la persona que sigue a la 2 (el sensor no responde)"
       "\r\nNo se pidieron 1 personas: el sensor no responde\r\nQuedan en la lista del sensor, con sus archivos "
       "anteriores, 2 personas que no se leyeron"},
      // Persons the walk shows the module no longer holds leave the list
      // (their files stay on disk).
      {"person 3 no longer on the module",
       [](Banco& t) { ASSERT_TRUE(t.a->Modulo().EliminarHuella(3, kTodosLosDedos)); },
       {"1", "2", "4"}, "Person-1.imd\r\nPerson-2.imd\r\nPerson-4.imd\r\n", "Se bajaron huellas de 3 personas"},
  };
  for (const Caso& k : casos) {
    Banco t(4);
    t.Elegir();
    t.a->BajarHuellas();
    ASSERT_EQ(t.b.ep.Leer("FPA00123.TXT"), cuatro) << k.nombre;
    std::map<std::string, std::string> antes;
    for (const char* id : {"1", "2", "3", "4"}) antes[id] = t.b.ep.Leer(std::string("FPPerson/Person-") + id + ".imd");
    k.preparar(t);
    t.b.ep.dialogos.preguntas.clear();
    // Every file is written anew by a download that reads its person.
    for (const char* id : {"1", "2", "3", "4"})
      t.b.ep.Escribir(std::string("FPPerson/Person-") + id + ".imd", antes[id] + "viejo");
    t.a->BajarHuellas();
    const auto m = t.Mensajes();
    ASSERT_FALSE(m.empty()) << k.nombre;
    EXPECT_EQ(m.back(), k.mensaje) << k.nombre;
    EXPECT_EQ(t.b.ep.Leer("FPA00123.TXT"), k.lista) << k.nombre;
    EXPECT_EQ(t.Modulo().personas.size(), k.lista == cuatro ? 4u : 3u) << k.nombre;
    for (const char* id : {"1", "2", "3", "4"}) {
      const bool leida = std::find(k.leidas.begin(), k.leidas.end(), id) != k.leidas.end();
      EXPECT_EQ(t.b.ep.Leer(std::string("FPPerson/Person-") + id + ".imd"), leida ? antes[id] : antes[id] + "viejo")
          << k.nombre << " " << id;
    }
    EXPECT_FALSE(t.a->Bajando) << k.nombre;
  }
}

TEST(OlderAdministration, a_memory_status_that_fails_leaves_the_grid_and_the_list_and_is_told) {
  struct Caso {
    const char* nombre;
    sim::FallasModuloAnterior fallas;
    std::vector<std::string> mensajes;
  };
  sim::FallasModuloAnterior mudo, ocupado;
  mudo.silencio = 1;
  ocupado.ocupado = kEnviosComando;
  for (const Caso& k : std::vector<Caso>{{"silent", mudo, {"El sensor no responde"}},
                                         {"busy", ocupado, {"No se bajaron huellas: Modulo ocupado"}}}) {
    Banco t(3);
    t.b.ep.Escribir("FPA00123.TXT", "Person-9.imd\r\n");
    ASSERT_TRUE(GrabarArchivoPersona(t.b.ep.entorno.carpeta, 9, ArmarRegistroPersona(ArmarDatosPersona(9, {}), "")));
    t.Elegir();
    t.Fallas(k.fallas);
    t.b.ep.dialogos.preguntas.clear();
    t.a->BajarHuellas();
    EXPECT_EQ(t.Mensajes(), k.mensajes) << k.nombre;
    EXPECT_EQ(t.a->sensor.Ids(), std::vector<std::string>{"9"}) << k.nombre;
    EXPECT_EQ(t.b.ep.Leer("FPA00123.TXT"), "Person-9.imd\r\n") << k.nombre;
    // Nothing but the memory status was asked.
    EXPECT_TRUE(LecturasDeListado(t.Modulo()).empty()) << k.nombre;
  }
}

TEST(OlderAdministration, a_finger_placed_is_identified_with_its_person_and_the_leds_end_red) {
  Banco t(3);
  t.Elegir();
  t.b.sim.ConModuloAnterior("00123", 0, [](sim::ModuloAnteriorSimulado& m) { m.Colocar({2, 6, {}}); });
  const auto p = t.a->Verificar();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->id, 2);
  EXPECT_EQ(p->dedo, 6);
  EXPECT_EQ(p->nombreDedo, "Indice derecho");
  EXPECT_EQ(p->campos[1], "APELLIDO2");
  auto leds = t.Modulo().leds;
  EXPECT_EQ(std::vector<sim::LedAnterior>(leds.end() - 4, leds.end()),
            (std::vector<sim::LedAnterior>{{0, 1, 3}, {0, 0, 2}, {0, 0, 0}, {0, 0, 1}}));

  // A finger the module does not hold: no person, the failure's LEDs.
  t.b.sim.ConModuloAnterior("00123", 0, [](sim::ModuloAnteriorSimulado& m) { m.Colocar({std::nullopt, 0, {}}); });
  EXPECT_FALSE(t.a->Verificar());
  leds = t.Modulo().leds;
  EXPECT_EQ(std::vector<sim::LedAnterior>(leds.end() - 4, leds.end()),
            (std::vector<sim::LedAnterior>{{0, 1, 3}, {0, 0, 1}, {0, 0, 0}, {0, 0, 1}}));
}

TEST(OlderAdministration, an_enrolment_asks_for_the_finger_sends_the_data_and_adds_the_row) {
  Banco t(0);
  t.Elegir();
  t.DedoEnrolado(7, 6);
  EXPECT_EQ(t.a->Enrolar("7", Campos({"Juan", "", "Perez"}), 6), FinEnrolamiento::Enrolado);
  const auto d = t.Modulo();
  ASSERT_TRUE(d.personas.count(7));
  EXPECT_EQ(d.personas.at(7).datos, ArmarDatosPersona(7, Campos({"Juan", "", "Perez"})));
  const auto inicio = std::find_if(d.paquetes.begin(), d.paquetes.end(), [](const auto& p) { return p.opcode == 0x1401; });
  ASSERT_NE(inicio, d.paquetes.end());
  EXPECT_EQ(inicio->datos, std::string("\x07\x00\x06\x00", 4));
  ASSERT_EQ(t.a->sensor.Personas(), 1);
  EXPECT_FALSE(t.a->sensor.Fila(0).registro.empty());
  EXPECT_EQ(t.Mensajes(), (std::vector<std::string>{"Coloque el dedo en el sensor", "Coloque el dedo en el sensor",
                                                    "Enrolamiento exitoso"}));
}

// The record of a person whose enrolment was not read back is not what
// the module holds: a save or a data change never writes it over the
// person's file, and says so; once read, the row is saved again.
TEST(OlderAdministration, a_person_whose_record_was_not_read_after_its_enrolment_is_never_written_to_its_file) {
  Banco t(0);
  t.Elegir();
  const auto enrolar = [&t](uint16_t dedo) {
    t.DedoEnrolado(9, dedo);
    return t.a->Enrolar("9", Campos({"NUEVE"}), dedo);
  };
  // Person 9's file holds its first finger; the sensor's grid starts anew
  // (no list written), without 9.
  ASSERT_EQ(enrolar(6), FinEnrolamiento::Enrolado);
  t.a->GuardarHuellas();
  const std::string archivo = t.b.ep.Leer("FPPerson/Person-9.imd");
  ASSERT_EQ(ReferenciasDe(LeerRegistroPersona(archivo).biometricos).size(), 1u);
  t.Elegir();
  ASSERT_EQ(t.a->sensor.Personas(), 0);

  // A second finger enrolled; the read of 9's record afterwards is lost.
  sim::FallasModuloAnterior f;
  f.silencioPersona = 9;
  f.silencioPersonaVeces = 1000;
  t.Fallas(f);
  ASSERT_EQ(enrolar(7), FinEnrolamiento::Enrolado);
  ASSERT_EQ(t.a->sensor.Ids(), std::vector<std::string>{"9"});
  t.b.ep.dialogos.preguntas.clear();
  t.a->GuardarHuellas();
  const std::string sinLeer =
      "El sensor no entreg\xF3 las huellas de la persona 9 tras su enrolamiento";
  EXPECT_EQ(t.Mensajes(), std::vector<std::string>{sinLeer + ": el archivo Person-9.imd no se modific\xF3."});
  EXPECT_EQ(t.b.ep.Leer("FPPerson/Person-9.imd"), archivo);
  t.b.ep.dialogos.preguntas.clear();
  EXPECT_TRUE(t.a->CambiarDatos("9", Campos({"NUEVE", "OTRO"})));
  EXPECT_EQ(t.Mensajes(),
            std::vector<std::string>{sinLeer + ": el sensor tom\xF3 los datos, el archivo no se modific\xF3"});
  EXPECT_EQ(t.b.ep.Leer("FPPerson/Person-9.imd"), archivo);

  // Enrolled once more, its record read: saved with what the module holds.
  t.Fallas({});
  ASSERT_EQ(enrolar(8), FinEnrolamiento::Enrolado);
  t.b.ep.dialogos.preguntas.clear();
  t.a->GuardarHuellas();
  EXPECT_TRUE(t.Mensajes().empty());
  const auto guardado = LeerArchivoPersona(t.b.ep.entorno.carpeta, "Person-9.imd");
  ASSERT_TRUE(guardado);
  EXPECT_EQ(ReferenciasDe(LeerRegistroPersona(*guardado).biometricos).size(), t.Modulo().personas.at(9).huellas.size());
}

TEST(OlderAdministration, an_enrolment_refused_cancelled_or_mistyped_adds_nothing) {
  Banco t(0);
  t.Elegir();
  const std::size_t enviados = t.Modulo().paquetes.size();
  EXPECT_EQ(t.a->Enrolar("", {}, 1), FinEnrolamiento::Invalido);
  EXPECT_EQ(t.a->Enrolar("70000", {}, 1), FinEnrolamiento::Invalido);
  EXPECT_EQ(t.a->Enrolar("12a", {}, 1), FinEnrolamiento::Invalido);
  EXPECT_EQ(t.a->Enrolar("5", {}, std::nullopt), FinEnrolamiento::Invalido);
  EXPECT_EQ(t.Modulo().paquetes.size(), enviados);

  t.b.ep.dialogos.respuestas = {Respuesta::Cancel};
  EXPECT_EQ(t.a->Enrolar("5", {}, 1), FinEnrolamiento::Cancelado);
  t.b.sim.ConModuloAnterior("00123", 0, [](sim::ModuloAnteriorSimulado& m) { m.Colocar({{}, 0, 0xC680000F}); });
  EXPECT_EQ(t.a->Enrolar("5", {}, 1), FinEnrolamiento::Rechazado);
  EXPECT_EQ(t.a->sensor.Personas(), 0);
  EXPECT_TRUE(t.Modulo().personas.empty());

  // A module that stays silent: the request goes a bounded number of times.
  sim::FallasModuloAnterior f;
  f.silencio = -1;
  t.Fallas(f);
  EXPECT_EQ(t.a->Enrolar("5", {}, 1), FinEnrolamiento::SinRespuesta);
}

TEST(OlderAdministration, an_enrolment_the_busy_module_never_takes_ends_saying_it_is_busy) {
  Banco t(0);
  t.Elegir();
  // Busy for the two LED commands of the start and every send of the
  // enrolment's request; the closing LED commands then go through.
  sim::FallasModuloAnterior f;
  f.ocupado = kEnviosComando * (2 + 1 + kReenviosEnrolamiento);
  t.Fallas(f);
  t.b.ep.dialogos.preguntas.clear();
  EXPECT_EQ(t.a->Enrolar("5", {}, 1), FinEnrolamiento::SinRespuesta);
  EXPECT_EQ(t.Mensajes().back(), "Enrolamiento cancelado: Modulo ocupado");
  const auto d = t.Modulo();
  EXPECT_TRUE(d.personas.empty());
  EXPECT_FALSE(d.leds.empty()) << "the closing LED commands were taken";
  for (const auto& p : d.paquetes) EXPECT_NE(p.opcode, 0x1402) << "no finger was asked for";
}

TEST(OlderAdministration, deletions_change_the_grid_and_the_list_only_once_the_module_confirmed) {
  Banco t(3);
  t.Elegir();
  t.a->BajarHuellas();
  sim::FallasModuloAnterior ocupado;
  ocupado.ocupado = 5;
  t.Fallas(ocupado);
  t.b.ep.dialogos.respuestas = {Respuesta::Yes};
  t.a->BorrarUnaPersona("2");
  EXPECT_EQ(t.a->sensor.Personas(), 3);
  EXPECT_EQ(t.b.ep.Leer("FPA00123.TXT"), "Person-1.imd\r\nPerson-2.imd\r\nPerson-3.imd\r\n");

  t.b.ep.dialogos.respuestas = {Respuesta::Yes};
  t.a->BorrarUnaPersona("2");
  EXPECT_EQ(t.a->sensor.Ids(), (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(t.b.ep.Leer("FPA00123.TXT"), "Person-1.imd\r\nPerson-3.imd\r\n");
  EXPECT_FALSE(t.Modulo().personas.count(2));
  EXPECT_TRUE(t.b.ep.Existe("FPPerson/Person-2.imd")) << "the person's file stays";

  // A typed id that is no id sends nothing.
  const std::size_t antes = t.Modulo().paquetes.size();
  t.a->BorrarUnaPersona("-3");
  t.a->BorrarUnaPersona("65534");
  EXPECT_EQ(t.Modulo().paquetes.size(), antes);

  t.Fallas(ocupado);
  t.b.ep.dialogos.respuestas = {Respuesta::Yes};
  t.a->BorrarTodas();
  EXPECT_EQ(t.a->sensor.Personas(), 2);
  EXPECT_TRUE(t.b.ep.Existe("FPA00123.TXT"));
  t.b.ep.dialogos.respuestas = {Respuesta::Yes};
  t.a->BorrarTodas();
  EXPECT_EQ(t.a->sensor.Personas(), 0);
  EXPECT_FALSE(t.b.ep.Existe("FPA00123.TXT"));
  EXPECT_TRUE(t.Modulo().personas.empty());
  EXPECT_EQ(t.a->Label6, t.b.textos[2022]);
}

// A deletion, a data change or a configuration written whose answer is
// lost: done by the module with its response cut short, or not done (the
// module silent once), or with nothing known (the module silent from then
// on). What the module holds is read back: done, the window says nothing
// and changes its grid, list and files; not done, the command goes once
// more; not known, that is said once and nothing changes.
TEST(OlderAdministration, a_command_whose_answer_is_lost_is_read_back_and_said_once_as_the_module_holds_it) {
  struct Orden {
    const char* nombre;
    uint16_t opcode;
    std::function<void(Banco&)> hacer;
    std::function<bool(Banco&)> hecha;  // the module holds what the command asked
    const char* sinSaber;               // what is said when that is not known, the window's question apart
  };
  const CamposPersona nuevos = Campos({"NUEVO"});
  const std::vector<Orden> ordenes{
      {"una persona", 0x1413,
       [](Banco& t) {
         t.b.ep.dialogos.respuestas = {Respuesta::Yes};
         t.a->BorrarUnaPersona("2");
       },
       [](Banco& t) {
         return !t.Modulo().personas.count(2) && t.a->sensor.Ids() == std::vector<std::string>{"1", "3"} &&
                t.b.ep.Leer("FPA00123.TXT") == "Person-1.imd\r\nPerson-3.imd\r\n";
       },
       "No se supo si el sensor borr\xF3 las huellas de la persona 2 (el sensor no responde)"},
      {"todas", 0x1413,
       [](Banco& t) {
         t.b.ep.dialogos.respuestas = {Respuesta::Yes};
         t.a->BorrarTodas();
       },
       [](Banco& t) {
         return t.Modulo().personas.empty() && t.a->sensor.Personas() == 0 && !t.b.ep.Existe("FPA00123.TXT");
       },
       "No se supo si el sensor borr\xF3 todas las huellas (el sensor no responde)"},
      {"datos", 0x1414, [&nuevos](Banco& t) { t.a->CambiarDatos("1", nuevos); },
       [&nuevos](Banco& t) {
         const auto archivo = LeerArchivoPersona(t.b.ep.entorno.carpeta, "Person-1.imd");
         return t.Modulo().personas.at(1).datos == ArmarDatosPersona(1, nuevos) && archivo &&
                FilaDeRegistro(*archivo).campos[0] == "NUEVO";
       },
       "No se supo si el sensor tom\xF3 los datos de la persona 1 (el sensor no responde): el archivo no se "
       "modific\xF3"},
      {"configuracion", 0x1103,
       [](Banco& t) { t.a->SendModCfg({"16384", "2", "1", "57600", "115200"}); },
       [](Banco& t) { return t.Modulo().configuracion.substr(18, 2) == std::string("\x00\x40", 2); },
       "No se supo si el sensor tom\xF3 la configuraci\xF3n (el sensor no responde)"},
  };
  struct Falla {
    const char* nombre;
    int cortado, silencio;
    int enviadas;  // times the command went
  };
  for (const Orden& o : ordenes) {
    for (const Falla& k : {Falla{"hecha, su respuesta cortada", 1, 0, 1}, Falla{"no hecha, sin respuesta", 0, 1, 2},
                           Falla{"sin saber", 0, -1, 1}}) {
      SCOPED_TRACE(std::string(o.nombre) + ": " + k.nombre);
      Banco t(3);
      t.Elegir();
      t.a->BajarHuellas();
      const auto antes = t.Modulo();
      sim::FallasModuloAnterior f;
      f.cortado = k.cortado;
      f.silencio = k.silencio;
      // The configuration is read before the fault: its write alone meets it.
      if (o.opcode == 0x1103) {
        ASSERT_TRUE(t.a->GetModCfg());
      }
      t.Fallas(f);
      t.b.ep.dialogos.preguntas.clear();
      o.hacer(t);
      std::vector<std::string> dichos;
      for (const auto& m : t.Mensajes())
        if (m != t.b.textos[2027] && m != t.b.textos[2020]) dichos.push_back(m);
      const auto paquetes = t.Modulo().paquetes;
      const auto enviadas = std::count_if(paquetes.begin() + static_cast<std::ptrdiff_t>(antes.paquetes.size()),
                                          paquetes.end(), [&](const auto& p) { return p.opcode == o.opcode; });
      EXPECT_EQ(enviadas, k.enviadas);
      if (k.silencio >= 0) {
        EXPECT_TRUE(dichos.empty()) << ::testing::PrintToString(dichos);
        EXPECT_TRUE(o.hecha(t));
      } else {
        EXPECT_EQ(dichos, std::vector<std::string>{o.sinSaber});
        EXPECT_EQ(t.a->sensor.Personas(), 3) << "the sensor tab as it was";
        EXPECT_TRUE(t.b.ep.Existe("FPA00123.TXT"));
        EXPECT_EQ(t.Modulo().personas, antes.personas);
      }
    }
  }
}

// The clock stops relaying to the module under the person's data that end
// an enrolment, the module having stored the person: what it holds cannot
// be read. The enrolment says that once, adds no row, and ends with the
// failure's LEDs asked for.
TEST(OlderAdministration, an_enrolment_whose_store_cannot_be_read_back_says_so_once) {
  Banco t(0);
  t.Elegir();
  t.DedoEnrolado(7, 6);
  ASSERT_TRUE(t.b.sim.CambiarFallas("00123", [](sim::FallasReloj& f) { f.reiniciarBajoPaquete = 0x1403; }));
  t.b.ep.dialogos.preguntas.clear();
  EXPECT_EQ(t.a->Enrolar("7", Campos({"SIETE"}), 6), FinEnrolamiento::SinRespuesta);
  EXPECT_EQ(t.Mensajes(), (std::vector<std::string>{"Coloque el dedo en el sensor", "Coloque el dedo en el sensor",
                                                    "No se supo si el sensor guard\xF3 la persona 7 (el sensor no "
                                                    "responde)"}));
  EXPECT_EQ(t.a->sensor.Personas(), 0);
  EXPECT_EQ(t.Modulo().personas.count(7), 1u) << "the module stored it";
}

TEST(OlderAdministration, a_data_change_rewrites_the_person_file_only_once_the_module_took_it) {
  Banco t(2);
  t.Elegir();
  t.a->BajarHuellas();
  const std::string antes = *LeerArchivoPersona(t.b.ep.entorno.carpeta, "Person-1.imd");
  sim::FallasModuloAnterior f;
  f.ocupado = 5;
  t.Fallas(f);
  EXPECT_FALSE(t.a->CambiarDatos("1", Campos({"LUIS", "PAZ"})));
  EXPECT_EQ(*LeerArchivoPersona(t.b.ep.entorno.carpeta, "Person-1.imd"), antes);
  EXPECT_FALSE(t.a->CambiarDatos("9", Campos({"LUIS"})));
  EXPECT_EQ(t.Mensajes().back(), "Esta persona no existe en el sensor");

  ASSERT_TRUE(t.a->CambiarDatos("1", Campos({"LUIS", "PAZ"})));
  const FilaPersona f1 = FilaDeRegistro(*LeerArchivoPersona(t.b.ep.entorno.carpeta, "Person-1.imd"));
  EXPECT_EQ(f1.campos[0], "LUIS");
  EXPECT_EQ(LeerRegistroPersona(f1.registro).biometricos, LeerRegistroPersona(antes).biometricos);
  EXPECT_EQ(t.Modulo().personas.at(1).datos, ArmarDatosPersona(1, Campos({"LUIS", "PAZ"})));
  EXPECT_EQ(t.a->disco.Fila(0).campos[1], "PAZ");
}

// The sensor grid sorted by its first field while the module is waited
// for, as a click on the header does: every operation acts on the person
// it was given, not on whoever the row it started from holds by then.
TEST(OlderAdministration, a_sensor_grid_sorted_during_an_operation_changes_only_the_person_operated_on) {
  struct Caso {
    const char* nombre;
    std::function<void(Banco&)> operar;
    std::vector<std::string> ids;  // the grid afterwards, sorted by the first field
    std::string lista;             // the sensor's list file afterwards
  };
  const std::string todas = "Person-1.imd\r\nPerson-2.imd\r\nPerson-3.imd\r\n";
  const std::vector<Caso> casos{
      {"Delete on person 1's row",
       [](Banco& t) {
         t.b.ep.dialogos.respuestas = {Respuesta::Yes};
         EXPECT_TRUE(t.a->BorrarDelSensor(0));
       },
       {"3", "2"}, "Person-3.imd\r\nPerson-2.imd\r\n"},
      {"person 1's fingerprints deleted by id",
       [](Banco& t) {
         t.b.ep.dialogos.respuestas = {Respuesta::Yes};
         t.a->BorrarUnaPersona("1");
       },
       {"3", "2"}, "Person-3.imd\r\nPerson-2.imd\r\n"},
      {"person 1's data changed",
       [](Banco& t) { EXPECT_TRUE(t.a->CambiarDatos("1", Campos({"0 UNO", "NUEVO"}))); }, {"3", "2", "1"}, todas},
      {"person 9 enrolled",
       [](Banco& t) {
         t.DedoEnrolado(9, 6);
         EXPECT_EQ(t.a->Enrolar("9", Campos({"0 NUEVE"}), 6), FinEnrolamiento::Enrolado);
       },
       {"9", "3", "2", "1"}, todas},
  };
  for (const Caso& k : casos) {
    Banco t(3);
    t.Elegir();
    t.a->BajarHuellas();
    // Their first fields run against their ids: 1 is "C", 3 is "A".
    for (std::size_t i = 0; i < 3; ++i) t.a->sensor.Fila(i).campos[0] = std::string(1, static_cast<char>('C' - i));
    std::map<std::string, std::string> registros;
    for (const FilaPersona& f : t.a->sensor.Filas()) registros[f.Id] = f.registro;
    std::map<std::string, std::string> archivos;
    for (const char* id : {"1", "2", "3"}) archivos[id] = t.b.ep.Leer(std::string("FPPerson/Person-") + id + ".imd");
    t.b.ep.bomba.Fijar([&t] {
      t.b.sim.Procesar();
      t.a->sensor.Ordenar(1);
    });
    k.operar(t);
    t.b.ep.bomba.Fijar([&t] { t.b.sim.Procesar(); });
    EXPECT_EQ(t.a->sensor.Ids(), k.ids) << k.nombre;
    EXPECT_EQ(t.b.ep.Leer("FPA00123.TXT"), k.lista) << k.nombre;
    // Every other person keeps its record, its fields and its file.
    for (const FilaPersona& f : t.a->sensor.Filas()) {
      if (f.Id == "1" && std::string(k.nombre).find("data") != std::string::npos) {
        EXPECT_EQ(f.campos[1], "NUEVO") << k.nombre;
        const auto archivo = LeerArchivoPersona(t.b.ep.entorno.carpeta, "Person-1.imd");
        ASSERT_TRUE(archivo) << k.nombre;
        EXPECT_EQ(LeerRegistroPersona(*archivo).biometricos, LeerRegistroPersona(archivos["1"]).biometricos)
            << k.nombre << ": person 1's file keeps person 1's fingerprints";
        continue;
      }
      if (f.Id == "9") {
        EXPECT_EQ(FilaDeRegistro(f.registro).Id, "9") << k.nombre;
        continue;
      }
      EXPECT_EQ(f.registro, registros[f.Id]) << k.nombre << ", person " << f.Id;
      EXPECT_EQ(f.campos[0], std::string(1, static_cast<char>('C' - (std::stoi(f.Id) - 1)))) << k.nombre;
      EXPECT_EQ(t.b.ep.Leer("FPPerson/Person-" + f.Id + ".imd"), archivos[f.Id]) << k.nombre << ", person " << f.Id;
    }
  }
}

// "STOP" during the send of every person file ends it after the person
// in course and names the persons it did not send; with no person on disk
// nothing is sent, and that is said.
TEST(OlderAdministration, a_send_of_every_file_stopped_or_with_no_file_says_so) {
  Banco t(3);
  t.Elegir();
  t.b.ep.dialogos.preguntas.clear();
  const std::size_t antes = t.Modulo().paquetes.size();
  EXPECT_EQ(t.a->EnviarTodas(), 0);
  EXPECT_EQ(t.Mensajes(), std::vector<std::string>{"No hay personas en el disco: no se envi\xF3 nada al sensor."});
  EXPECT_EQ(t.Modulo().paquetes.size(), antes);

  t.a->BajarHuellas();
  t.a->MostrarHuellasDeDisco();
  const std::vector<std::string> filas = t.a->disco.Ids();
  ASSERT_EQ(filas.size(), 3u);
  // The first refresh is the send's start; the second follows the first
  // person.
  int refrescos = 0;
  t.vista.alRefrescar = [&] {
    if (++refrescos == 2) t.a->PararEnvio = true;
  };
  t.b.ep.dialogos.preguntas.clear();
  EXPECT_EQ(t.a->EnviarTodas(), 1);
  EXPECT_EQ(t.Mensajes(), std::vector<std::string>{"Se agregaron 1 personas con sus huellas\r\nEnv\xEDo detenido por el "
                                                   "operador: no se enviaron las personas " +
                                                   filas[1] + ", " + filas[2] + "."});
  EXPECT_FALSE(t.a->PararEnvio);
}

TEST(OlderAdministration, person_files_go_back_to_the_module_one_or_all_and_are_listed_once) {
  Banco t(3);
  t.Elegir();
  const auto personas = t.PersonasSoloEnDisco();
  EXPECT_EQ(t.a->Label12, "3 huellas guardadas en disco");

  EXPECT_FALSE(t.a->EnviarUnaPersona("8"));
  EXPECT_EQ(t.Mensajes().back(), "No existe la persona seleccionada");
  ASSERT_TRUE(t.a->EnviarUnaPersona("2"));
  EXPECT_EQ(t.Mensajes().back(), "Las huellas de la persona seleccionada (2) fueron enviadas");
  EXPECT_EQ(t.Modulo().personas.at(2), personas.at(2));

  EXPECT_EQ(t.a->EnviarTodas(), 3);
  EXPECT_EQ(t.Modulo().personas, personas);
  EXPECT_EQ(t.a->sensor.Ids(), (std::vector<std::string>{"2", "1", "3"}));
  EXPECT_EQ(t.b.ep.Leer("FPA00123.TXT"), "Person-2.imd\r\nPerson-1.imd\r\nPerson-3.imd\r\n");
  EXPECT_EQ(t.Mensajes().back(), "Se agregaron 3 personas con sus huellas");
  EXPECT_TRUE(t.a->Modulo().MostrarErroresModulo);

  // A silent module ends the upload at the first person, and says so:
  // whether it stored that one is not known, and the rest were not sent.
  sim::FallasModuloAnterior f;
  f.silencio = -1;
  t.Fallas(f);
  EXPECT_EQ(t.a->EnviarTodas(), 0);
  EXPECT_EQ(t.Mensajes().back(), "Se agregaron 0 personas con sus huellas\r\nEnv\xEDo interrumpido: el sensor no responde"
                                 "\r\nNo se supo si el sensor guard\xF3 la persona 1: no se le volvi\xF3 a enviar"
                                 "\r\nNo se enviaron las personas 2, 3");
}

// A store whose answer did not come whole is never sent again blindly:
// what the module holds of the person is read. Stored (a response cut
// short, or damaged), the person counts; not stored, or stored as it was
// before (the module silent, its packet not done), the record goes once
// more. Every person ends in the module as its file holds it, the count is
// true and nothing but the end message is said.
TEST(OlderAdministration, a_store_whose_answer_did_not_come_whole_is_read_back_before_it_goes_again) {
  struct Caso {
    const char* nombre;
    sim::FallasModuloAnterior falla;
    bool vaciar;       // the module holds none of the persons before
    int guardados;     // store packets the first person's took
  };
  sim::FallasModuloAnterior cortada, danada, muda;
  cortada.cortado = 1;
  danada.cabecera = 1;
  muda.silencio = 1;
  for (const Caso& k : {Caso{"respuesta cortada", cortada, true, 1}, Caso{"respuesta da\xF1" "ada", danada, true, 1},
                        Caso{"sin respuesta, no la tiene", muda, true, 2},
                        Caso{"sin respuesta, la tiene como antes", muda, false, 2}}) {
    SCOPED_TRACE(k.nombre);
    Banco t(3);
    t.Elegir();
    auto personas = k.vaciar ? t.PersonasSoloEnDisco() : std::map<uint16_t, sim::PersonaAnterior>{};
    if (!k.vaciar) {
      t.a->BajarHuellas();
      personas = t.Modulo().personas;
      // The files hold other data than the module: the module's record of
      // a person is not the one sent.
      for (uint16_t id : {1, 2, 3}) {
        const auto registro = LeerArchivoPersona(t.b.ep.entorno.carpeta, "Person-" + std::to_string(id) + ".imd");
        ASSERT_TRUE(registro);
        const std::string nuevo = RegistroConDatos(*registro, id, Campos({"NUEVO" + std::to_string(id)}));
        ASSERT_TRUE(GrabarArchivoPersona(t.b.ep.entorno.carpeta, id, nuevo));
        personas.at(id).datos = ArmarDatosPersona(id, Campos({"NUEVO" + std::to_string(id)}));
      }
      t.a->MostrarHuellasDeDisco();
    }
    const std::string primera = t.a->disco.Fila(0).Id;
    const std::size_t antes = t.Modulo().paquetes.size();
    t.Fallas(k.falla);
    t.b.ep.dialogos.preguntas.clear();
    EXPECT_EQ(t.a->EnviarTodas(), 3);
    EXPECT_EQ(t.Mensajes(), std::vector<std::string>{"Se agregaron 3 personas con sus huellas"});
    EXPECT_EQ(t.Modulo().personas, personas);
    std::map<std::string, int> guardados;
    const auto paquetes = t.Modulo().paquetes;
    for (std::size_t i = antes; i < paquetes.size(); ++i)
      if (paquetes[i].opcode == 0x1411)
        ++guardados[std::to_string(LeerDatosPersona(LeerRegistroPersona(paquetes[i].datos).datosPersona).id)];
    EXPECT_EQ(guardados.size(), 3u);
    for (const auto& [id, n] : guardados) EXPECT_EQ(n, id == primera ? k.guardados : 1) << id;
  }

  // One person sent by itself: the same, its message alone.
  Banco t(3);
  t.Elegir();
  const auto personas = t.PersonasSoloEnDisco();
  t.Fallas(cortada);
  t.b.ep.dialogos.preguntas.clear();
  EXPECT_TRUE(t.a->EnviarUnaPersona("2"));
  EXPECT_EQ(t.Mensajes(), std::vector<std::string>{"Las huellas de la persona seleccionada (2) fueron enviadas"});
  EXPECT_EQ(t.Modulo().personas.at(2), personas.at(2));
  // Nor can it be read: not sent again, and said.
  sim::FallasModuloAnterior siempre;
  siempre.silencio = -1;
  t.Fallas(siempre);
  t.b.ep.dialogos.preguntas.clear();
  EXPECT_FALSE(t.a->EnviarUnaPersona("3"));
  EXPECT_EQ(t.Mensajes(), std::vector<std::string>{"No se supo si el sensor guard\xF3 la persona 3 (el sensor no "
                                                   "responde): no se le volvi\xF3 a enviar"});
}

// A line that delivers every response twice, the copy right behind it or
// up to a second late: each person downloaded is the module's own record
// of that person, and each file sent back leaves the module as it was.
TEST(OlderAdministration, a_line_that_repeats_every_response_downloads_and_sends_each_person_as_the_module_holds_it) {
  for (const int64_t demora : {0, 40, 300, 1000}) {
    SCOPED_TRACE(demora);
    Banco t(4);
    t.Elegir();
    const auto personas = t.Modulo().personas;
    sim::FallasModuloAnterior f;
    f.repetida = -1;
    f.demoraRepetidaMs = demora;
    t.Fallas(f);
    t.a->BajarHuellas();
    ASSERT_EQ(t.a->sensor.Personas(), 4);
    for (int i = 0; i < 4; ++i) {
      const FilaPersona& fila = t.a->sensor.Fila(i);
      SCOPED_TRACE(fila.Id);
      const auto id = IdDeTexto(fila.Id);
      ASSERT_TRUE(id && personas.count(*id));
      const auto archivo = LeerArchivoPersona(t.b.ep.entorno.carpeta, "Person-" + fila.Id + ".imd");
      ASSERT_TRUE(archivo);
      EXPECT_EQ(*archivo, fila.registro);
      EXPECT_EQ(FilaDeRegistro(*archivo).campos[0], "NOMBRE" + fila.Id);
    }
    EXPECT_EQ(t.Mensajes().back(), "Se bajaron huellas de 4 personas");

    t.b.ep.dialogos.respuestas = {Respuesta::Yes};
    t.a->BorrarTodas();
    EXPECT_TRUE(t.Modulo().personas.empty());
    t.a->MostrarHuellasDeDisco();
    EXPECT_EQ(t.a->EnviarTodas(), 4);
    EXPECT_EQ(t.Modulo().personas, personas);
  }
}

// An earlier version wrote person files with no fingerprints (an empty
// biometric part). The module replaces a person's record whole, so such a
// file sent over a person it holds would take its fingerprints away: it
// goes only onto a person the module holds none of, and the message says
// what became of it.
TEST(OlderAdministration, a_person_file_without_fingerprints_never_takes_away_those_the_module_holds) {
  Banco t(3);
  t.Elegir();
  t.a->BajarHuellas();
  const auto personas = t.Modulo().personas;
  const auto sinHuellas = [](uint16_t id, const std::string& nombre) {
    return ArmarRegistroPersona(ArmarDatosPersona(id, Campos({nombre})), "");
  };
  ASSERT_TRUE(GrabarArchivoPersona(t.b.ep.entorno.carpeta, 2, sinHuellas(2, "DOS")));
  ASSERT_TRUE(GrabarArchivoPersona(t.b.ep.entorno.carpeta, 5, sinHuellas(5, "CINCO")));
  t.a->MostrarHuellasDeDisco();
  ASSERT_EQ(t.a->disco.Ids(), (std::vector<std::string>{"1", "2", "3", "5"}));
  const std::string conserva =
      "El archivo Person-2.imd no tiene huellas: no se envi\xF3, para no borrar las huellas que el sensor tiene de "
      "la persona 2";

  EXPECT_FALSE(t.a->EnviarUnaPersona("2"));
  EXPECT_EQ(t.Mensajes().back(), conserva);
  // Person 5 goes without fingerprints: said, and not counted with those
  // added with theirs.
  EXPECT_EQ(t.a->EnviarTodas(), 2);
  EXPECT_EQ(t.Mensajes().back(), "Se agregaron 2 personas con sus huellas\r\n" + conserva +
                                     "\r\nEl archivo Person-5.imd no tiene huellas: la persona 5 se agreg\xF3 al "
                                     "sensor sin huellas");
  const auto m = t.Modulo().personas;
  EXPECT_EQ(m.at(2), personas.at(2)) << "person 2 keeps its fingerprints";
  ASSERT_EQ(m.count(5), 1u);
  EXPECT_TRUE(m.at(5).huellas.empty());

  // Whether the module holds the person's fingerprints cannot be read: the
  // file is not sent, and that is said.
  sim::FallasModuloAnterior f;
  f.datos = 1;
  t.Fallas(f);
  EXPECT_FALSE(t.a->EnviarUnaPersona("2"));
  EXPECT_EQ(t.Mensajes().back(),
            "El archivo Person-2.imd no tiene huellas: no se envi\xF3, porque no se supo si el sensor tiene huellas "
            "de la persona 2 (respuesta da\xF1" "ada)");
  EXPECT_EQ(t.Modulo().personas.at(2), personas.at(2));
  // A silent module ends the send as before.
  f = {};
  f.silencio = -1;
  t.Fallas(f);
  EXPECT_EQ(t.a->EnviarTodas(), 0);
  EXPECT_EQ(t.Mensajes().back(), "Se agregaron 0 personas con sus huellas\r\nEnv\xEDo interrumpido: el sensor no responde"
                                 "\r\nNo se supo si el sensor guard\xF3 la persona 1: no se le volvi\xF3 a enviar"
                                 "\r\nNo se enviaron las personas 2, 3, 5");
}

TEST(OlderAdministration, a_person_file_that_cannot_be_read_is_listed_as_such_and_never_sent_saved_over_or_exported) {
  Banco t(0);
  t.Elegir();
  const std::string registro = ArmarRegistroPersona(ArmarDatosPersona(1, Campos({"ANA", "GOMEZ"})), "");
  ASSERT_TRUE(GrabarArchivoPersona(t.b.ep.entorno.carpeta, 1, registro));
  t.b.ep.Escribir("FPPerson/Person-7.imd", "");
  t.b.ep.Escribir("FPPerson/Person-8.imd", registro.substr(0, 9));
  t.a->MostrarHuellasDeDisco();
  ASSERT_EQ(t.a->disco.Ids(), (std::vector<std::string>{"1", "7", "8"}));
  EXPECT_FALSE(t.a->disco.Fila(0).ilegible);
  EXPECT_TRUE(t.a->disco.Fila(1).ilegible);
  EXPECT_TRUE(t.a->disco.Fila(2).ilegible);
  EXPECT_EQ(t.a->Label12, "1 huellas guardadas en disco y 2 archivos ilegibles");
  EXPECT_EQ(DetalleDeHuellas(t.a->disco.Fila(1)), "Archivo Person-7.imd ilegible: no se puede leer.");

  ASSERT_EQ(t.Exportar(), true);
  const std::string legajos = t.b.ep.Leer("Emples00.TXT");
  EXPECT_EQ(std::count(legajos.begin(), legajos.end(), '\n'), 1);
  EXPECT_NE(legajos.find("ANA GOMEZ"), std::string::npos);

  EXPECT_FALSE(t.a->EnviarUnaPersona("7"));
  EXPECT_EQ(t.Mensajes().back(), "Archivo Person-7.imd ilegible: no se envi\xF3 al sensor");
  EXPECT_EQ(t.a->EnviarTodas(), 0);
  EXPECT_EQ(t.Mensajes().back(),
            "Se agregaron 0 personas con sus huellas\r\nEl archivo Person-1.imd no tiene huellas: la persona 1 se "
            "agreg\xF3 al sensor sin huellas\r\nNo se enviaron los archivos ilegibles Person-7.imd, Person-8.imd");
  std::size_t guardadas = 0;
  for (const auto& p : t.Modulo().paquetes) guardadas += p.opcode == 0x1411;
  EXPECT_EQ(guardadas, 1u);
  EXPECT_EQ(t.Modulo().personas.count(1), 1u);

  // Listed by a sensor's list, the file is shown as unreadable and saving
  // the sensor grid leaves it as it was.
  t.b.ep.Escribir("FPA00123.TXT", "Person-1.imd\r\nPerson-7.imd\r\n");
  t.a->CargarListaDeSensor();
  ASSERT_EQ(t.a->sensor.Ids(), (std::vector<std::string>{"1", "7"}));
  EXPECT_TRUE(t.a->sensor.Fila(1).ilegible);
  t.a->GuardarHuellas();
  EXPECT_EQ(t.b.ep.Leer("FPPerson/Person-7.imd"), "");
}

TEST(OlderAdministration, the_export_writes_company_00s_employee_file_after_asking_to_replace_it) {
  Banco t(2);
  t.Elegir();
  t.a->BajarHuellas();
  t.a->MostrarHuellasDeDisco();
  ASSERT_EQ(t.Exportar(), true);
  const std::string texto = t.b.ep.Leer("Emples00.TXT");
  EXPECT_NE(texto.find("NOMBRE1 APELLIDO1"), std::string::npos);
  EXPECT_EQ(std::count(texto.begin(), texto.end(), '\n'), 2);
  t.b.ep.dialogos.respuestas = {Respuesta::No};
  t.b.ep.Escribir("Emples00.TXT", "x\r\n");
  EXPECT_EQ(t.Exportar(), false);
  EXPECT_EQ(t.b.ep.Leer("Emples00.TXT"), "x\r\n");
}

TEST(OlderAdministration, the_module_configuration_is_read_changed_and_written_without_its_password) {
  Banco t(0);
  t.Elegir();
  const auto leida = t.a->GetModCfg();
  ASSERT_TRUE(leida);
  EXPECT_TRUE(leida->hayClave);
  const std::string bloque = t.Modulo().configuracion;
  ASSERT_TRUE(t.a->SendModCfg({"16384", "2", "1", "57600", "115200"}));
  const std::string nuevo = t.Modulo().configuracion;
  EXPECT_EQ(nuevo.substr(18, 2), std::string("\x00\x40", 2));
  EXPECT_EQ(nuevo.substr(38, 4), std::string("\x00\xE1\x00\x00", 4));
  EXPECT_EQ(nuevo.substr(2, 16), bloque.substr(2, 16)) << "the module keeps its password";
  const std::string mc = t.b.ep.Leer("MC.txt");
  EXPECT_EQ(mc.find(HexDeBytes(bloque.substr(2, 7))), std::string::npos);
  EXPECT_FALSE(t.a->SendModCfg({"x", "2", "1", "57600", "115200"}));
}

TEST(OlderAdministration, the_keep_alive_goes_a_minute_after_the_last_packet_and_never_in_direct_mode) {
  Banco t(0);
  t.a->MantenerVivo();
  EXPECT_TRUE(t.Relevos().empty()) << "no clock chosen";
  t.Elegir();
  t.b.ep.tiempo.Avanzar(30000);
  t.a->Modulo().GetFlashStatus();
  t.b.ep.tiempo.Avanzar(40000);
  t.a->MantenerVivo();
  EXPECT_EQ(t.Relevos().back(), "W8700FF000000") << "40 s after the last packet";
  t.b.ep.tiempo.Avanzar(20000);
  t.a->MantenerVivo();
  EXPECT_EQ(t.Relevos().back(), "W000000");
  t.a->MantenerVivo();
  const auto relevos = t.Relevos();
  EXPECT_EQ(std::count(relevos.begin(), relevos.end(), "W000000"), 1);
}

// The enrolment's finger prompt left open. The line is the window's while
// it stands and the prompt says what it waits for; the clock's keep-alive
// goes each minute meanwhile. With nobody waiting for the line the prompt
// stands as it came; once a session waits, the prompt says so under its
// question, with the time it may still stand, and two minutes on it is
// taken down and the enrolment ends as its Cancelar ends it, said over the
// window and in the trace; the module stores nobody.
TEST(OlderAdministration, a_finger_prompt_nobody_answers_keeps_the_clock_alive_and_gives_way_to_a_waiting_session) {
  Banco t(0);
  t.Elegir();
  t.DedoEnrolado(9, 6);
  t.b.ep.dialogos.retener = true;
  std::optional<int64_t> sesionDesde;
  int64_t inicio = -1;
  bool siempreRetenida = true;
  std::vector<std::string> textos;  // the prompt's, one look before and one after the session came
  // The prompt looks at whether a session waits at each look at its
  // answer: the test's clock moves a second there, and a session asks for
  // the line three minutes into the prompt.
  t.b.e.estado.SesionEnEspera = [&]() -> std::optional<SesionesEnEspera> {
    const int64_t ahora = t.b.ep.tiempo.Milisegundos();
    if (inicio < 0) inicio = ahora;
    siempreRetenida = siempreRetenida && LineaOcupada(t.b.estado) && !t.b.estado.esperaDelOperador.empty();
    if (!sesionDesde && ahora - inicio >= 180000) sesionDesde = ahora;
    if ((ahora - inicio == 180000 || ahora - inicio == 181000) && !t.b.ep.dialogos.abiertas.empty())
      textos.push_back(t.b.ep.dialogos.abiertas.front().texto);
    // Ten minutes on, the prompt is answered Cancelar, so that the test
    // ends.
    if (ahora - inicio >= 600000) t.b.ep.dialogos.Responder(Respuesta::Cancel);
    t.b.ep.tiempo.Avanzar(1000);
    if (!sesionDesde) return std::nullopt;
    return SesionesEnEspera{*sesionDesde, true, ""};
  };
  const std::size_t relevosAntes = t.Relevos().size();
  EXPECT_EQ(t.a->Enrolar("9", Campos({"NUEVE"}), 6), FinEnrolamiento::Cancelado);

  ASSERT_TRUE(sesionDesde);
  const int64_t tras = t.b.ep.tiempo.Milisegundos() - *sesionDesde;
  EXPECT_GE(tras, kEsperaSesionEnPreguntaMs);
  EXPECT_LE(tras, kEsperaSesionEnPreguntaMs + 2000);
  EXPECT_TRUE(siempreRetenida) << "the line was let go while the prompt stood";
  // The look that found the session waiting came a second after it began
  // to wait.
  EXPECT_EQ(textos, (std::vector<std::string>{
                        "Coloque el dedo en el sensor",
                        "Coloque el dedo en el sensor\r\n\r\nUna comunicaci\xF3n espera esta respuesta: si nadie "
                        "responde en 1 minuto y 59 segundos, se cancela el enrolamiento del Administrador de huellas "
                        "dactilares."}));
  EXPECT_FALSE(LineaOcupada(t.b.estado));
  EXPECT_TRUE(t.b.estado.esperaDelOperador.empty());
  // Five minutes of prompt: a keep-alive each minute after the last packet
  // (the last minute's may come after the prompt went).
  const auto relevos = t.Relevos();
  EXPECT_GE(std::count(relevos.begin() + static_cast<std::ptrdiff_t>(relevosAntes), relevos.end(), "W000000"), 4);
  EXPECT_TRUE(t.b.ep.dialogos.abiertas.empty()) << "the prompt was taken down";
  const std::string dicho =
      "Enrolamiento cancelado: \"Coloque el dedo en el sensor\" qued\xF3 sin respuesta 2 minutos mientras una "
      "comunicaci\xF3n esperaba la l\xEDnea";
  ASSERT_FALSE(t.b.ep.dialogos.preguntas.empty());
  EXPECT_EQ(t.b.ep.dialogos.preguntas.back().tipo, "Aviso");
  EXPECT_EQ(t.b.ep.dialogos.preguntas.back().texto, dicho);
  EXPECT_NE(t.b.ep.Leer("Trace.Txt").find(dicho), std::string::npos);
  EXPECT_EQ(t.Modulo().personas.count(9), 0u);
}

TEST(OlderAdministration, without_a_module_every_exchange_succeeds_at_once_and_an_enrolment_still_ends) {
  BancoAnterior b(sim::ConfiguracionModuloAnterior{});
  ASSERT_TRUE(b.Abrir());
  ListaFija<10> titulos;
  VistaHuellasAnterior vista;
  ModosVentanaAnterior modos;
  modos.ModoDirecto = true;
  modos.ModoSinSensor = true;
  AdministracionHuellasAnterior a(b.e, titulos, vista, b.cancelar, modos);
  ASSERT_EQ(a.ElegirEquipo(1), FinEleccionAnterior::Elegido);
  const auto leida = a.GetModCfg();
  ASSERT_TRUE(leida);
  EXPECT_FALSE(leida->hayClave);
  EXPECT_EQ(leida->valores[0], 0u);
  EXPECT_EQ(a.Enrolar("5", {}, 1), FinEnrolamiento::SinRespuesta);
  EXPECT_TRUE(b.Modulo().paquetes.empty());
  EXPECT_FALSE(b.ep.Existe("RESP.TXT"));
}

TEST(OlderAdministration, stop_ends_the_download_after_the_person_in_hand_and_keeps_what_came) {
  Banco t(5);
  t.Elegir();
  int refrescos = 0;
  // The first refresh is the download's start; the third follows person 2.
  t.vista.alRefrescar = [&] {
    if (++refrescos == 3) t.a->PararBajada = true;
  };
  t.a->BajarHuellas();
  EXPECT_EQ(t.a->sensor.Ids(), (std::vector<std::string>{"1", "2"}));
  EXPECT_FALSE(t.a->PararBajada);
  EXPECT_EQ(t.b.ep.Leer("FPA00123.TXT"), "Person-1.imd\r\nPerson-2.imd\r\n");
}

TEST(OlderAdministration, a_disk_row_is_deleted_with_its_file_after_asking_and_a_row_without_file_stays) {
  Banco t(2);
  t.Elegir();
  t.a->BajarHuellas();
  t.a->MostrarHuellasDeDisco();
  ASSERT_EQ(t.a->disco.Personas(), 2);
  t.b.ep.dialogos.respuestas = {Respuesta::No};
  EXPECT_EQ(t.BorrarDeDisco(0), false);
  EXPECT_TRUE(t.b.ep.Existe("FPPerson/Person-1.imd"));
  t.b.ep.dialogos.respuestas = {Respuesta::Yes};
  EXPECT_EQ(t.BorrarDeDisco(0), true);
  EXPECT_FALSE(t.b.ep.Existe("FPPerson/Person-1.imd"));
  EXPECT_EQ(t.a->Label12, "1 huellas guardadas en disco");
  std::filesystem::remove(t.b.ep.entorno.carpeta / "FPPerson" / "Person-2.imd");
  const std::size_t preguntas = t.b.ep.dialogos.preguntas.size();
  EXPECT_EQ(t.BorrarDeDisco(0), std::nullopt);
  EXPECT_EQ(t.b.ep.dialogos.preguntas.size(), preguntas);
  EXPECT_EQ(t.a->disco.Personas(), 1);
}

// The disk operations ask in boxes that hold nobody (a session may be
// streaming another clock under the window): nothing is done while the
// box is open. The deletion's answer acts on the person of the row
// pressed, found again by its id though the list was read again and the
// person moved meanwhile; an answer after the administration went does
// nothing.
TEST(OlderAdministration, the_disk_questions_hold_nobody_and_act_on_the_person_they_named) {
  Banco t(3);
  t.Elegir();
  t.a->BajarHuellas();
  t.a->MostrarHuellasDeDisco();
  ASSERT_EQ(t.a->disco.Ids(), (std::vector<std::string>{"1", "2", "3"}));
  auto& d = t.b.ep.dialogos;
  d.retener = true;
  std::optional<bool> borrado;
  t.a->BorrarArchivoDeDisco(1, [&](bool hecho) { borrado = hecho; });
  ASSERT_EQ(d.abiertas.size(), 1u);
  EXPECT_EQ(d.abiertas.front().tipo, "Preguntar");
  std::filesystem::remove(t.b.ep.entorno.carpeta / "FPPerson" / "Person-1.imd");
  t.a->MostrarHuellasDeDisco();
  ASSERT_EQ(t.a->disco.Ids(), (std::vector<std::string>{"2", "3"}));
  EXPECT_EQ(borrado, std::nullopt);
  ASSERT_TRUE(d.Responder(Respuesta::Yes));
  EXPECT_EQ(borrado, true);
  EXPECT_FALSE(t.b.ep.Existe("FPPerson/Person-2.imd"));
  EXPECT_TRUE(t.b.ep.Existe("FPPerson/Person-3.imd"));
  EXPECT_EQ(t.a->disco.Ids(), std::vector<std::string>{"3"});

  t.b.ep.Escribir("Emples00.TXT", "x\r\n");
  std::optional<bool> exportado;
  t.a->ExportarLegajos([&](bool hecho) { exportado = hecho; });
  ASSERT_EQ(d.abiertas.size(), 1u);
  EXPECT_EQ(t.b.ep.Leer("Emples00.TXT"), "x\r\n");
  ASSERT_TRUE(d.Responder(Respuesta::Yes));
  EXPECT_EQ(exportado, true);
  const std::string legajos = t.b.ep.Leer("Emples00.TXT");
  EXPECT_EQ(std::count(legajos.begin(), legajos.end(), '\n'), 1);

  t.a->BorrarArchivoDeDisco(0, [&](bool) { ADD_FAILURE() << "answered after the administration went"; });
  ASSERT_EQ(d.abiertas.size(), 1u);
  t.a.reset();
  ASSERT_TRUE(d.Responder(Respuesta::Yes));
  EXPECT_TRUE(t.b.ep.Existe("FPPerson/Person-3.imd"));
}

}  // namespace
}  // namespace vw::huella::anterior
