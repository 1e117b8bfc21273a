// What each model is, as its clocks behave, against the one table of
// traits: a column swapped or a value slipped in a row shows here, where
// no session test would notice it.
#include <gtest/gtest.h>

#include "config/clock_identification.h"
#include "config/clock_model.h"

namespace vw {
namespace {

using L = LecturaFichadas;
using H = HuellaModelo;
using T = ListaTarjetas;

TEST(Rasgos, each_model_has_its_clocks_traits) {
  // The rows fill this struct by position, and several neighbours are plain bools, so a field
  // added or moved here must be moved in all the rows too; the compiler would accept two swapped
  // flags.
  struct Caso {
    Modelo modelo;
    const char* nombre;
    // Identification: parameter block, clock time, packed time, information block.
    int64_t bloque, hora;
    // In these rows the packed time goes with the three NW models, the information block with
    // Vorn, Vrn8 and R57.
    bool empaquetada, informacion;
    // Session: "B" status, punch reading, events, access schedules, canteen,
    // search and minimum time by command, state block.
    bool leeEstado;
    // This column also yields the expected nw flag, which has no column of its own.
    L lectura;
    bool eventos, horarios, comedor, ajustes;
    // Where a row has a state block it lies 0x80 above the parameter block: 0xA000 gives 0xA080,
    // 0x9000 gives 0x9080. 0 means the model has none, as with R57, although that one does have a
    // parameter block.
    int64_t bloqueEstado;
    // Lists: how, card digits once its enabled cards are emptied, capacity,
    // display messages.
    T lista;
    // 0 digits is the value for models without such a width; Px and R57 have 10. Capacity is 2300
    // except for the NW models, which differ from each other in nothing else but the name: 100, 50
    // and 1000.
    int ancho, capacidad;
    bool mensajes;
    // Fingerprint modules.
    H huella;
  } casos[] = {
      {Modelo::Kora, "KORA", 0xA000, 0x8173, false, false, true, L::RegistroPorRegistro, true, false, false, true,
       0xA080, T::Comandos, 0, 2300, false, H::Ninguna},
      {Modelo::KoraXl, "KORAXL", 0xA000, 0x8173, false, false, true, L::RegistroPorRegistro, true, true, false,
       true, 0xA080, T::Comandos, 0, 2300, false, H::Ninguna},
      {Modelo::Vorn, "VORN", 0x9000, 0x8173, false, true, true, L::RegistroPorRegistro, true, false, true, true,
       0x9080, T::Comandos, 0, 2300, true, H::DetrasDelReloj},
      {Modelo::Vrn8, "VRN8", 0x9000, 0x8173, false, true, true, L::RegistroPorRegistro, true, false, false, true,
       0x9080, T::Comandos, 0, 2300, false, H::Ninguna},
      {Modelo::Px, "PX", 0, 0, false, false, true, L::RegistroPorRegistro, false, false, false, false, 0,
       T::Comandos, 10, 2300, false, H::EnLinea},
      {Modelo::R57, "R57", 0xFFF000, 0, false, true, true, L::RegistroPorRegistro, false, false, false, false, 0,
       T::Comandos, 10, 2300, false, H::EnLinea},
      {Modelo::Mh, "MH", 0, 0, false, false, true, L::EventosHuella, false, false, false, false, 0, T::Comandos, 0,
       2300, false, H::Terminal},
      {Modelo::Nwc1, "NWC1", 0x1E00, 0x707B, true, false, false, L::AnilloNw, true, false, false, true, 0,
       T::HabilitadosEnMemoria, 0, 100, false, H::Ninguna},
      {Modelo::Nwl1, "NWL1", 0x1E00, 0x707B, true, false, false, L::AnilloNw, true, false, false, true, 0,
       T::HabilitadosEnMemoria, 0, 50, false, H::Ninguna},
      {Modelo::Nwm1, "NWM1", 0x1E00, 0x707B, true, false, false, L::AnilloNw, true, false, false, true, 0,
       T::HabilitadosEnMemoria, 0, 1000, false, H::Ninguna},
  };
  for (const Caso& c : casos) {
    // The checks below do not stop at a failure, so one run shows all the wrong columns, each
    // labelled with its model.
    SCOPED_TRACE(c.nombre);
    const RasgosModelo& r = Rasgos(c.modelo);
    EXPECT_EQ(r.modelo, c.modelo);
    EXPECT_EQ(r.nombre, c.nombre);
    // The way back from name to model must agree with the table, since ComandoCacheo and others
    // are handed a model found by its name.
    EXPECT_EQ(ModeloDeNombre(c.nombre), c.modelo);
    // Ties two traits together: a model is marked nw exactly when its punches are read with
    // AnilloNw. Changing one without the other fails here.
    EXPECT_EQ(r.nw, c.lectura == L::AnilloNw);
    EXPECT_EQ(r.bloqueParametros, c.bloque);
    EXPECT_EQ(r.horaReloj, c.hora);
    EXPECT_EQ(r.horaEmpaquetada, c.empaquetada);
    EXPECT_EQ(r.bloqueInformacion, c.informacion);
    EXPECT_EQ(r.leeEstado, c.leeEstado);
    EXPECT_EQ(r.lectura, c.lectura);
    EXPECT_EQ(r.eventos, c.eventos);
    EXPECT_EQ(r.horariosAcceso, c.horarios);
    EXPECT_EQ(r.comedor, c.comedor);
    EXPECT_EQ(r.ajustesPorComando, c.ajustes);
    EXPECT_EQ(r.bloqueEstado, c.bloqueEstado);
    EXPECT_EQ(r.listaTarjetas, c.lista);
    EXPECT_EQ(r.digitosHabilitados, c.ancho);
    EXPECT_EQ(r.capacidadTarjetas, c.capacidad);
    EXPECT_EQ(r.mensajes, c.mensajes);
    EXPECT_EQ(r.huella, c.huella);
    // The PX and R57 close a card list with a write of their own.
    const bool cierra = c.modelo == Modelo::Px || c.modelo == Modelo::R57;
    // For the other models the closing write must be empty, not merely different.
    EXPECT_EQ(r.cierreLista, cierra ? "WFFF027FF" : "");
  }
}

TEST(Rasgos, memory_maps_backups_and_the_full_search_command) {
  struct Caso {
    Modelo modelo;
    // When true, the rows leave address and size at 0. Mh also has 0 and 0 but with false here, so
    // a zero address alone does not tell the two cases apart.
    bool deIdentificacion;
    int64_t direccion;
    // Px and R57 share the address 0xFFF000 but not the size: 64 bytes against 1024.
    int bytes;
    // True in the rows at 0xFFF000, an address that does not fit in 16 bits (at most 0xFFFF);
    // 0x1E00 of the NW clock does fit.
    bool de24;
    Respaldo respaldo;
    // The command ComandoCacheo gives at 100 per cent. Empty, as for Vrn8, means there is no such
    // command, and ComandoCacheo then returns no value.
    const char* cacheo;
    // Px and R57 are not rehabilitable while Pz is, so the three cannot be treated as one group.
    bool anillo, rehabilitable;
    // Independent of the ring flag above: Kora has Volcado::Anillo with anilloEnMemoria false, and
    // of these rows just Vorn has both.
    Volcado volcado;
  } casos[] = {
      {Modelo::Kora, true, 0, 0, false, Respaldo::Kora, "WA00064", false, true, Volcado::Anillo},
      {Modelo::KoraXl, true, 0, 0, false, Respaldo::Kora, "WA00064", false, true, Volcado::Anillo},
      {Modelo::Vorn, true, 0, 0, false, Respaldo::Vorn, "W900064", true, true, Volcado::Anillo},
      {Modelo::Vrn8, true, 0, 0, false, Respaldo::Vorn, "", false, true, Volcado::Encabezado},
      {Modelo::Px, false, 0xFFF000, 64, true, Respaldo::SinArchivo, "", false, false, Volcado::Encabezado},
      {Modelo::Pz, false, 0xFFF000, 1024, true, Respaldo::Vacio, "", false, true, Volcado::Encabezado},
      {Modelo::R57, false, 0xFFF000, 1024, true, Respaldo::Vacio, "", false, false, Volcado::Encabezado},
      {Modelo::Mh, false, 0, 0, false, Respaldo::SinArchivo, "", false, false, Volcado::Encabezado},
      {Modelo::Nwc1, false, 0x1E00, 32, false, Respaldo::Nw, "", false, false, Volcado::Nw},
  };
  for (const Caso& c : casos) {
    const RasgosModelo& r = Rasgos(c.modelo);
    // The rows hold no name, so a failure is labelled with the name from the traits looked up.
    SCOPED_TRACE(r.nombre);
    EXPECT_EQ(r.parametrosDeIdentificacion, c.deIdentificacion);
    EXPECT_EQ(r.direccionParametros, c.direccion);
    EXPECT_EQ(r.bytesParametros, c.bytes);
    EXPECT_EQ(r.parametros24, c.de24);
    EXPECT_EQ(r.respaldo, c.respaldo);
    EXPECT_EQ(r.cacheoCompleto, c.cacheo);
    EXPECT_EQ(r.anilloEnMemoria, c.anillo);
    EXPECT_EQ(r.rehabilitable, c.rehabilitable);
    EXPECT_EQ(r.volcado, c.volcado);
  }
  // What a card list sent from the clocks editor needs.
  EXPECT_EQ(Rasgos(Modelo::Px).borrarHabilitados, "X3");
  // R57 takes the Px command with T0 added, and its card prefix carries the same T0; sending the
  // Px form to it would be another command.
  EXPECT_EQ(Rasgos(Modelo::R57).borrarHabilitados, "X3T0");
  EXPECT_EQ(Rasgos(Modelo::R57).prefijoTarjeta, "X+T0");
  EXPECT_EQ(Rasgos(Modelo::Kora).borrarHabilitados, "6");
  // Of the traits compared in these tests, Kora and KoraXl differ only in name, access schedules
  // and this number.
  EXPECT_EQ(Rasgos(Modelo::KoraXl).avisoLista, 1441);
  EXPECT_EQ(Rasgos(Modelo::Vorn).avisoLista, 1440);
  EXPECT_EQ(Rasgos(Modelo::Kora).avisoLista, 0);
  // No model at all still has a traits record, with an empty name, so a caller may look it up
  // before the clock is identified.
  EXPECT_EQ(Rasgos(Modelo::Ninguno).nombre, "");
  EXPECT_EQ(ModeloDeNombre("vorn"), Modelo::Ninguno) << "names are exact";
}

// The answer is cut by position: one letter, a second character, eight of date and time, and the
// rest is the serial. "A90615123000123" gives A, 9, 06151230 and 00123. An NW failure answer has
// its code after the first two characters instead.
TEST(Identificacion, the_answers_are_read_once_into_their_fields) {
  const RespuestaIdentificacion a = LeerIdentificacion("A906151230" "00123");
  EXPECT_EQ(a.letra, 'A');
  EXPECT_EQ(a.segunda, '9');
  EXPECT_EQ(a.fechaHora, "06151230");
  EXPECT_EQ(a.serie, "00123");
  EXPECT_EQ(LeerIdentificacion("LE02").fallaNw, "02");
  // An answer cut short must leave the later fields empty rather than read past its end.
  const RespuestaIdentificacion corta = LeerIdentificacion("A");
  EXPECT_EQ(corta.segunda, '\0');
  EXPECT_EQ(corta.serie, "");

  // After the letter come one character of memory state and eight of the last erasure; the count
  // is what remains. " 0042" is read as decimal 42 in spite of the blank and the leading zeros,
  // and an empty answer counts 0.
  const RespuestaEstado b = LeerEstado("B206140800 0042");
  EXPECT_EQ(b.estadoMemoria, "2");
  EXPECT_EQ(b.ultimoBorrado, "06140800");
  EXPECT_EQ(b.fichadas, 42);
  EXPECT_EQ(LeerEstado("").fichadas, 0);
}

TEST(Identificacion, first_letters_ask_for_the_status_and_give_the_device_type) {
  struct Caso {
    char letra;
    bool estado;
    char tipo;
  } casos[] = {{'A', true, '0'}, {'B', true, '1'}, {'H', true, '1'}, {'M', true, '1'},
               {'3', true, '0'}, {'C', false, '0'}, {'L', false, '0'}, {'\0', false, '0'}};
  // The two answers are separate rules: 'A' and '3' ask for the status yet are type '0', while
  // 'B', 'H' and 'M' ask for it and are type '1'. Other letters, and no letter, fall back to no
  // status and type '0'.
  for (const Caso& c : casos) {
    EXPECT_EQ(PideEstado(c.letra), c.estado) << c.letra;
    EXPECT_EQ(TipoEquipoDeLetra(c.letra), c.tipo) << c.letra;
  }
}

// The status is asked here just when the identification did not bring it and the model it names is
// the one still held, so a model left over from another clock cannot trigger the question.
TEST(Identificacion, the_dialogue_asks_the_status_the_identification_did_not) {
  struct Caso {
    const char* ident;
    Modelo modelo;  // as the connection left it
    bool pide;
  } casos[] = {
      {"C5", Modelo::Vrn8, true},
      {"C9", Modelo::Vrn8, true},
      // The identification asked it already.
      {"A5", Modelo::Vorn, false},
      {"H0", Modelo::KoraXl, false},
      // "C0" names no model: a VRN8 still held is another clock's.
      {"C0", Modelo::Vrn8, false},
      // The identification names another model than the one held.
      {"C5", Modelo::Kora, false},
      // NW clocks give their count otherwise.
      {"CO", Modelo::Nwc1, false},
      {"Z5", Modelo::Ninguno, false},
  };
  // The fixed tail makes each pair a whole answer: "C5" becomes "C50615123000123", with serial
  // 00123.
  for (const Caso& c : casos)
    EXPECT_EQ(PideEstadoElDialogo(LeerIdentificacion(std::string(c.ident) + "0615123000123"), c.modelo), c.pide)
        << c.ident << " " << NombreModelo(c.modelo);
}

// The second character decides. In "L" alone it is '\0', so a cut answer counts as not sound.
TEST(Identificacion, an_nw_clock_says_its_memory_is_sound_with_o) {
  EXPECT_TRUE(MemoriaNwSana(LeerIdentificacion("LO0615123000123")));
  EXPECT_FALSE(MemoriaNwSana(LeerIdentificacion("LE02")));
  EXPECT_FALSE(MemoriaNwSana(LeerIdentificacion("L")));
}

// The minimum time's one address, which the clocks editor and the
// technician's T.M.E.F. both write, and what the 24-bit console lists and
// dumps of each model.
TEST(Rasgos, minimum_time_address_the_24_bit_console_and_what_aplicar_shows) {
  using C = ListadoConsola24;
  using A = AplicarParametros;
  struct Caso {
    Modelo modelo;
    // Kept as text, ready to go in a command. Nwm1 has none, but no model at all still gets
    // "9025".
    const char* tmef;
    C listado;
    bool conBloque;
    // R57 has a range of its own; the other rows, even Ninguno, share 0x28000 to 0x7FFE0.
    int64_t desde, hasta;
    // Nada and SinIdentificar are kept apart: the first is a known NW clock with nothing to show,
    // the second no known clock.
    A aplicar;
  } casos[] = {
      {Modelo::Kora, "A025", C::Ninguno, false, 0x28000, 0x7FFE0, A::Resumen},
      {Modelo::KoraXl, "A025", C::Ninguno, false, 0x28000, 0x7FFE0, A::Resumen},
      {Modelo::Vorn, "9025", C::Ninguno, false, 0x28000, 0x7FFE0, A::Resumen},
      {Modelo::Vrn8, "9025", C::Ninguno, false, 0x28000, 0x7FFE0, A::Resumen},
      {Modelo::Px, "9025", C::Valores, false, 0x28000, 0x7FFE0, A::Resumen},
      {Modelo::Pz, "9025", C::Descripcion, false, 0x28000, 0x7FFE0, A::Resumen},
      {Modelo::R57, "9025", C::Descripcion, true, 0x1A0000, 0x1FFFF0, A::Resumen},
      {Modelo::Mh, "9025", C::Ninguno, false, 0x28000, 0x7FFE0, A::Resumen},
      {Modelo::Nwm1, "", C::Ninguno, false, 0x28000, 0x7FFE0, A::Nada},
      {Modelo::Ninguno, "9025", C::Ninguno, false, 0x28000, 0x7FFE0, A::SinIdentificar},
  };
  for (const Caso& c : casos) {
    const RasgosParametrizacion& r = Parametrizacion(c.modelo);
    SCOPED_TRACE(NombreModelo(c.modelo));
    EXPECT_EQ(r.direccionTmef, c.tmef);
    EXPECT_EQ(r.listadoConsola24, c.listado);
    EXPECT_EQ(r.volcadoConBloque, c.conBloque);
    EXPECT_EQ(r.volcadoDesde, c.desde);
    EXPECT_EQ(r.volcadoHasta, c.hasta);
    EXPECT_EQ(r.aplicar, c.aplicar);
  }
}

TEST(Identificacion, the_technicians_status_and_information_readouts_rules) {
  struct Caso {
    std::string ident;
    Modelo estado;
    int digitosEstado;
    Modelo informacion;
    int digitosInformacion;
  };
  // No row decides Px or 4 digits by itself, so p and 4 in an expected column mean that the
  // function handed back what it was given.
  const Modelo p = Modelo::Px;  // what the link had decided
  // The two readouts disagree on purpose in these rows: for "C7" the status says Nwc1 with 10
  // digits, the information Vrn8 with 7. "M" and "L" are decided by the status alone, "A0" and
  // "H0" alike by both, and "H3" and "3A" by neither.
  for (const Caso& c : {Caso{"MH", Modelo::Nwm1, 10, p, 4}, Caso{"M5", Modelo::Nwm1, 10, p, 4},
                        Caso{"C7", Modelo::Nwc1, 10, Modelo::Vrn8, 7}, Caso{"C3", Modelo::Nwc1, 10, Modelo::Vrn8, 5},
                        Caso{"C0", Modelo::Nwc1, 10, p, 4}, Caso{"LO", Modelo::Nwl1, 10, p, 4},
                        Caso{"A0", Modelo::Kora, 5, Modelo::Kora, 5}, Caso{"H0", Modelo::KoraXl, 5, Modelo::KoraXl, 5},
                        Caso{"AX", Modelo::Vorn, 10, Modelo::Vorn, 10}, Caso{"A8", Modelo::Vorn, 8, Modelo::Vorn, 8},
                        Caso{"A2", Modelo::Vorn, 5, Modelo::Vorn, 5}, Caso{"H3", p, 4, p, 4}, Caso{"3A", p, 4, p, 4}}) {
    const ModeloDecidido e = ModeloPorEstado(c.ident, p, 4);
    EXPECT_EQ(e.modelo, c.estado) << c.ident;
    EXPECT_EQ(e.digitos, c.digitosEstado) << c.ident;
    const ModeloDecidido i = ModeloPorInformacion(c.ident, p, 4);
    EXPECT_EQ(i.modelo, c.informacion) << c.ident;
    EXPECT_EQ(i.digitos, c.digitosInformacion) << c.ident;
  }
}

}  // namespace
}  // namespace vw
