// The words a user reads for a failed exchange with a clock, and the notes'
// texts in the three languages.
#include <gtest/gtest.h>

#include "session/session_notes.h"

namespace vw {
namespace {

NotaSesion Enlace(MotivoFallo motivo, bool red, std::string destino, std::string comando = "A", int intento = 0) {
  NotaSesion n;
  n.clave = Nota::NoConecta;
  n.enlace = motivo;
  n.red = red;
  n.destino = std::move(destino);
  n.comando = std::move(comando);
  n.intento = intento;
  return n;
}

TEST(NotasSesion, a_failed_exchange_is_said_in_words_a_user_understands) {
  struct Caso {
    NotaSesion nota;
    const char* es;
    const char* en;
  };
  const Caso casos[] = {
      {Enlace(MotivoFallo::SinAcuse, false, "2", "A", 5), "el reloj no contest\xF3 al comando \"A\" (5 intentos)",
       "the clock did not answer the command \"A\" (5 attempts)"},
      // A UDP clock that does not answer is silent in the same way.
      {Enlace(MotivoFallo::SinAcuse, true, "10.0.0.9:3002", "A", 3),
       "el reloj no contest\xF3 al comando \"A\" (3 intentos)", "the clock did not answer the command \"A\" (3 attempts)"},
      {Enlace(MotivoFallo::NoConecta, true, "10.0.0.9:3001"), "la direcci\xF3n 10.0.0.9:3001 no responde",
       "the address 10.0.0.9:3001 does not answer"},
      // A record without an address: not the socket's wording.
      {Enlace(MotivoFallo::LineaCerrada, true, ":"), "el reloj no tiene direcci\xF3n de red",
       "the clock has no network address"},
      {Enlace(MotivoFallo::SinAcuse, true, ""), "el reloj no tiene direcci\xF3n de red",
       "the clock has no network address"},
      {Enlace(MotivoFallo::LineaCerrada, false, "3"), "el puerto 3 no est\xE1 abierto", "port 3 is not open"},
      {Enlace(MotivoFallo::RespuestaBccErroneo, false, "1", "0"),
       "respuesta con error de control al comando \"0\"", "answer with a wrong check character to the command \"0\""},
      {Enlace(MotivoFallo::Ninguno, false, "1"), "", ""},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(PalabrasFalloEnlace(c.nota, kIdiomaEspanol), c.es) << c.es;
    EXPECT_EQ(PalabrasFalloEnlace(c.nota, kIdiomaIngles), c.en) << c.en;
  }
  NotaSesion error = Enlace(MotivoFallo::ErrorLinea, false, "4");
  error.detalle = "No such file or directory";
  EXPECT_EQ(PalabrasFalloEnlace(error, kIdiomaIngles), "port 4 could not be used: No such file or directory");
  // A module not configured is said by the serial it holds, whatever the
  // link's own words.
  ResultadoEnlace modulo = Fallido(MotivoFallo::ModuloNoConfigurado, 1, "", 0, "m\xF3" "dulo no configurado: 00857");
  modulo.datos = "00857";
  const NotaSesion n = NotaDeEnlace(Nota::NoConecta, modulo, true, "10.0.0.9:3001");
  EXPECT_EQ(TextoNota(n, kIdiomaEspanol), "no se pudo conectar con el reloj: el m\xF3" "dulo informa el n\xFAmero de serie "
                                          "00857, que no est\xE1 configurado");
  EXPECT_EQ(PalabrasFalloEnlace(n, kIdiomaIngles), "the module reports serial 00857, which is not configured");
}

TEST(NotasSesion, every_note_has_its_text_in_each_language_with_its_values_in_place) {
  for (int i = static_cast<int>(Nota::RegistroFueraDeTabla); i <= static_cast<int>(Nota::TicketEnviado); ++i) {
    NotaSesion n;
    n.clave = static_cast<Nota>(i);
    n.dato = "X1";
    n.dato2 = "X2";
    for (int idioma : {kIdiomaEspanol, kIdiomaPortugues, kIdiomaIngles}) {
      const std::string t = TextoNota(n, idioma);
      EXPECT_FALSE(t.empty()) << i << " " << idioma;
      EXPECT_EQ(t.find('{'), std::string::npos) << t;
    }
  }
  NotaSesion n;
  n.clave = Nota::LecturaIncompleta;
  n.dato = "12";
  n.dato2 = "40";
  EXPECT_EQ(TextoNota(n, kIdiomaPortugues), "leitura incompleta: 12 de 40 marca\xE7\xF5" "es");
  // A check of a read says what came before it: a reply that really came
  // late, another communication error, or nothing out of the ordinary.
  NotaSesion cuenta;
  cuenta.clave = Nota::CuentaCambiada;
  cuenta.dato = "40";
  cuenta.dato2 = "41";
  EXPECT_EQ(TextoNota(cuenta, kIdiomaEspanol),
            "lectura sin cuadrar tras un error de comunicaci\xF3n: el reloj anunci\xF3 40 fichadas y ahora informa 41; "
            "no se borra");
  cuenta.tras = Antecedente::Tardia;
  EXPECT_EQ(TextoNota(cuenta, kIdiomaIngles),
            "read does not add up after a late reply: the clock announced 40 punches and now reports 41; it is not "
            "erased");
  NotaSesion mas;
  mas.clave = Nota::RegistrosDeMas;
  mas.dato = "20";
  mas.tras = Antecedente::Ninguno;
  EXPECT_EQ(TextoNota(mas, kIdiomaEspanol),
            "lectura sin cuadrar: el reloj envi\xF3 m\xE1s de las 20 fichadas anunciadas; no se borra");
  // The exchange's failure follows the note's own words.
  NotaSesion b = Enlace(MotivoFallo::SinAcuse, false, "1", "2", 5);
  b.clave = Nota::BorradoRechazado;
  EXPECT_EQ(TextoNota(b, kIdiomaEspanol), "el reloj no acept\xF3 el borrado: el reloj no contest\xF3 al comando \"2\" (5 intentos)");
}

// What lies behind a ring's transmit pointer and was not written: a loss is
// said, in each language, only of records that may be punches the erase
// took (unreadable among what it took, or refused by the guard though they
// may be its punches); memory the erase never took is said not taken, with
// no word of a loss. Each goes to the failures log.
TEST(NotasSesion, records_not_written_from_behind_the_pointer_are_said_lost_only_where_they_may_be_punches) {
  struct Caso {
    Nota nota;
    bool perdida;
  };
  for (const Caso& c : {Caso{Nota::TrasPunteroAjeno, false}, Caso{Nota::TrasPunteroIlegibles, true},
                        Caso{Nota::TrasPunteroDudosos, true}}) {
    NotaSesion n;
    n.clave = c.nota;
    n.dato = "3";
    n.dato2 = "B164";
    const std::string es = TextoNota(n, kIdiomaEspanol), pt = TextoNota(n, kIdiomaPortugues),
                      en = TextoNota(n, kIdiomaIngles);
    EXPECT_NE(es.find("tiene 3 registros"), std::string::npos) << es;
    EXPECT_NE(pt.find("tem 3 registros"), std::string::npos) << pt;
    EXPECT_EQ(es.find("pueden haberse perdido") != std::string::npos, c.perdida) << es;
    EXPECT_EQ(pt.find("podem ter-se perdido") != std::string::npos, c.perdida) << pt;
    EXPECT_EQ(en.find("may have been lost") != std::string::npos, c.perdida) << en;
    EXPECT_EQ(es.find("el borrado anterior no se llev\xF3") != std::string::npos, !c.perdida) << es;
    EXPECT_EQ(pt.find("o apagamento anterior n\xE3o levou") != std::string::npos, !c.perdida) << pt;
    EXPECT_TRUE(VaAlRegistroDeFallas(n));
  }
}

}  // namespace
}  // namespace vw
