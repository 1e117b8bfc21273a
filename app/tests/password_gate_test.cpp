/*
 * Runs the password dialog's logic without a window: each test sets an operation word, feeds typed
 * entries to AceptarClave and checks the answer, the accepted flag and the key file in a temporary
 * folder. The operation word carries the state between entries. ENTUK checks a password or, with
 * no key file, takes a new one and moves to CHKEY2 for its repetition; CHKEY asks for the current
 * password and goes on through CHKEY1 and CHKEY2. The later tests cover the gate that waits for
 * the window by pumping events, and the menu commands that need it.
 */
#include "app/password_gate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/password_hash.h"
#include "platform/testing/source_folder.h"
#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"


namespace vw {
namespace {

using Accion = RespuestaClave::Accion;

// The key file as earlier versions wrote it for the password "secreto".
std::string FixtureClave() {
  // A missing fixture gives a text that no key file holds, so the comparisons fail and show the
  // cause.
  const auto ruta = prueba::CarpetaDelFuente(__FILE__) / "fixtures" / "password" / "VornWin.key";
  return LeerArchivo(ruta).value_or("(fixture missing)");
}

// One dialog session. The operation, the flags and the dialog's own data must outlive each call of
// Aceptar, because a second entry is judged against what the first one left. A test that needs an
// independent session makes another Dialogo.
struct Dialogo {
  EntornoPrueba p;
  TablaTextos textos;
  EstadoClave estado;
  DialogoClave dialogo;
  std::string operacion;

  Dialogo() {
    CargarTextosFijos(textos);
    CargarEspanol(textos);
  }
  RespuestaClave Aceptar(std::string_view entrada) {
    return AceptarClave(p.entorno, textos, operacion, estado, dialogo, entrada);
  }
};

TEST(VornWinKey, fixture_of_the_original_format_holds_the_hash_of_its_password) {
  // Works out to " 5990\r\n": the hash of this password with the 16-character pad, a blank before
  // it and a CR LF after it. Later tests compare whole files with the fixture and lean on this
  // one.
  EXPECT_EQ(FixtureClave(), TextoClave(HashClave("secreto", "XOICMCCS C.W.A. ")) + "\r\n");
}

TEST(PuertaClave, accepts_the_right_password_in_any_case_and_refuses_a_wrong_one) {
  // The entry is upper-cased before hashing, so the three spellings give 5990. Each gets its own
  // session, so that the accepted flag starts at 0.
  for (const char* entrada : {"secreto", "SECRETO", "SeCrEtO"}) {
    Dialogo d;
    d.p.Escribir("VornWin.key", FixtureClave());
    d.operacion = "ENTUK";
    const RespuestaClave r = d.Aceptar(entrada);
    EXPECT_EQ(r.accion, Accion::Cerrar) << entrada;
    EXPECT_EQ(r.mensaje, 0);
    EXPECT_EQ(d.estado.ClaveAceptada, 1) << entrada;
  }

  // The operation is not set again before the retry, so a refused entry must leave the session
  // able to check the next one.
  Dialogo d;
  d.p.Escribir("VornWin.key", FixtureClave());
  d.operacion = "ENTUK";
  const RespuestaClave mal = d.Aceptar("otra");
  EXPECT_EQ(mal.accion, Accion::Reintentar);
  EXPECT_EQ(mal.mensaje, kTextoClaveIncorrecta);
  EXPECT_EQ(d.estado.ClaveAceptada, 0);
  // The window stays: a retry with the right password gets in.
  EXPECT_EQ(d.Aceptar("secreto").accion, Accion::Cerrar);
  EXPECT_EQ(d.estado.ClaveAceptada, 1);
  EXPECT_EQ(d.p.Leer("VornWin.key"), FixtureClave());  // checking never rewrites
}

TEST(PuertaClave, an_empty_wrong_entry_closes_without_a_message_and_refuses) {
  Dialogo d;
  d.p.Escribir("vornwin.KEY", " 5990\n");  // any case of the name, LF line end
  d.operacion = "ENTUK";
  // The empty entry hashes to 304, not 5990. It is refused with Cerrar, the same action as a
  // success, so a caller has to read ClaveAceptada to tell the two apart.
  const RespuestaClave r = d.Aceptar("");
  EXPECT_EQ(r.accion, Accion::Cerrar);
  EXPECT_EQ(r.mensaje, 0);
  EXPECT_EQ(d.estado.ClaveAceptada, 0);
  EXPECT_EQ(d.Aceptar("secreto").accion, Accion::Cerrar);
  EXPECT_EQ(d.estado.ClaveAceptada, 1);
}

TEST(PuertaClave, every_line_of_the_file_must_hold_the_hash) {
  Dialogo d;
  // Two lines match 5990 and the third does not; that one line is enough to refuse.
  d.p.Escribir("VornWin.key", " 5990\r\n 5990\r\n 1\r\n");
  d.operacion = "ENTUK";
  EXPECT_EQ(d.Aceptar("secreto").accion, Accion::Reintentar);
  EXPECT_EQ(d.estado.ClaveAceptada, 0);

  // An empty file lets nobody in (and is no first use).
  Dialogo vacio;
  // The answer is Cerrar, not the Reintentar that a wrong entry gets from a file with lines. The
  // operation stays ENTUK, so emptying the file opens no way to set a new password.
  vacio.p.Escribir("VornWin.key", "");
  vacio.operacion = "ENTUK";
  EXPECT_EQ(vacio.Aceptar("secreto").accion, Accion::Cerrar);
  EXPECT_EQ(vacio.estado.ClaveAceptada, 0);
  EXPECT_EQ(vacio.operacion, "ENTUK");
}

TEST(PrimerUso, the_same_entry_twice_writes_the_key_file_in_its_format) {
  Dialogo d;
  d.operacion = "ENTUK";
  // The first entry is only held in the session; the file appears once the second one confirms it.
  const RespuestaClave primera = d.Aceptar("secreto");
  EXPECT_EQ(primera.accion, Accion::Siguiente);
  EXPECT_EQ(primera.titulo, kTextoReingreseNuevaClave);
  EXPECT_EQ(d.operacion, "CHKEY2");
  EXPECT_FALSE(d.p.Existe("VornWin.key"));

  // Differs from the first entry in case alone and still confirms it.
  const RespuestaClave segunda = d.Aceptar("SECRETO");
  EXPECT_EQ(segunda.accion, Accion::Cerrar);
  EXPECT_EQ(segunda.mensaje, 0);
  EXPECT_EQ(d.estado.ClaveAceptada, 1);
  EXPECT_EQ(d.p.Leer("VornWin.key"), FixtureClave());

  // Round trip: the file just written lets the same password in.
  Dialogo otra;
  otra.p.Escribir("VornWin.key", d.p.Leer("VornWin.key"));
  otra.operacion = "ENTUK";
  otra.Aceptar("secreto");
  EXPECT_EQ(otra.estado.ClaveAceptada, 1);
}

TEST(PrimerUso, two_different_entries_write_nothing_and_refuse) {
  Dialogo d;
  d.operacion = "ENTUK";
  // With no file left behind after the mismatch, the next ENTUK is a first use again.
  d.Aceptar("uno");
  const RespuestaClave r = d.Aceptar("dos");
  EXPECT_EQ(r.accion, Accion::Cerrar);
  EXPECT_EQ(r.mensaje, kTextoClavesDiferentes);
  EXPECT_EQ(d.estado.ClaveAceptada, 0);
  EXPECT_FALSE(d.p.Existe("VornWin.key"));
}

TEST(PrimerUso, an_empty_password_can_be_set_and_is_then_accepted_by_an_empty_entry) {
  Dialogo d;
  d.operacion = "ENTUK";
  d.Aceptar("");
  d.Aceptar("");
  // 304 is the hash of the pad alone, which is what an empty entry comes to.
  EXPECT_EQ(d.p.Leer("VornWin.key"), " 304\r\n");
  // Setting the password already opened the gate; without this reset the last check would pass
  // even if the entry were refused.
  d.estado.ClaveAceptada = 0;
  d.operacion = "ENTUK";
  EXPECT_EQ(d.Aceptar("").accion, Accion::Cerrar);
  EXPECT_EQ(d.estado.ClaveAceptada, 1);
}

TEST(VornWinKey, a_key_name_that_cannot_be_read_is_refused_not_taken_as_a_first_use) {
  Dialogo d;
  // A folder takes the key file's name, so the name exists but yields no text. Treating that as a
  // missing file would let whatever is typed become the new password.
  std::filesystem::create_directory(d.p.temporal.Ruta() / "VornWin.key");
  d.operacion = "ENTUK";
  const RespuestaClave r = d.Aceptar("cualquiera");
  EXPECT_EQ(r.accion, Accion::Cerrar);
  EXPECT_FALSE(r.error.empty());
  EXPECT_EQ(d.estado.ClaveAceptada, 0);
  EXPECT_EQ(d.operacion, "ENTUK");  // not "CHKEY2": no new password is asked
}

TEST(VornWinKey, a_password_that_cannot_be_written_is_not_taken) {
  Dialogo d;
  d.operacion = "ENTUK";
  d.Aceptar("nueva");
  // The folder vanishes before the second entry: nothing can be written.
  const auto carpeta = d.p.temporal.Ruta() / "no-existe";
  // Aceptar is tied to p.entorno, so the second entry calls AceptarClave directly with the same
  // session and a folder that does not exist. The two entries are equal, which leaves the failed
  // write as the reason for refusing.
  Entorno sinCarpeta{carpeta, d.p.tiempo, d.p.bomba, d.p.dialogos, d.p.registro};
  const RespuestaClave r =
      AceptarClave(sinCarpeta, d.textos, d.operacion, d.estado, d.dialogo, "nueva");
  EXPECT_EQ(r.accion, Accion::Cerrar);
  EXPECT_FALSE(r.error.empty());
  EXPECT_EQ(d.estado.ClaveAceptada, 0);
}

TEST(CambioDeClave, right_current_password_then_two_equal_entries_replace_the_line) {
  Dialogo d;
  d.p.Escribir("VornWin.key", FixtureClave());
  // The change command is visible only with the gate open (see CambioDeClaveVisible), so the flag
  // starts at 1.
  d.estado.ClaveAceptada = 1;
  d.operacion = "CHKEY";
  const RespuestaClave actual = d.Aceptar("secreto");
  EXPECT_EQ(actual.accion, Accion::Siguiente);
  EXPECT_EQ(actual.titulo, kTextoIngreseNuevaClave);
  EXPECT_EQ(d.operacion, "CHKEY1");
  EXPECT_EQ(d.Aceptar("abc").titulo, kTextoReingreseNuevaClave);
  EXPECT_EQ(d.operacion, "CHKEY2");
  EXPECT_EQ(d.Aceptar("abc").accion, Accion::Cerrar);
  // 5721 is the hash of "abc". It must replace 5990, not follow it: with both lines in the file no
  // password could match every line.
  EXPECT_EQ(d.p.Leer("VornWin.key"), " 5721\r\n");
  EXPECT_EQ(d.estado.ClaveAceptada, 1);

  // The change left the flag at 1, which would hide a refusal in the checks below.
  d.estado.ClaveAceptada = 0;
  d.operacion = "ENTUK";
  EXPECT_EQ(d.Aceptar("secreto").accion, Accion::Reintentar);  // the old one is gone
  EXPECT_EQ(d.Aceptar("abc").accion, Accion::Cerrar);
  EXPECT_EQ(d.estado.ClaveAceptada, 1);
}

TEST(CambioDeClave, wrong_current_password_closes_silently_and_closes_the_gate) {
  Dialogo d;
  d.p.Escribir("VornWin.key", FixtureClave());
  d.estado.ClaveAceptada = 1;
  d.operacion = "CHKEY";
  // Under ENTUK this entry would get a message and a retry. Under CHKEY it ends the dialog and
  // clears the flag, so the gated commands ask again.
  const RespuestaClave r = d.Aceptar("otra");
  EXPECT_EQ(r.accion, Accion::Cerrar);
  EXPECT_EQ(r.mensaje, 0);
  EXPECT_EQ(d.estado.ClaveAceptada, 0);
  EXPECT_EQ(d.p.Leer("VornWin.key"), FixtureClave());
}

TEST(CambioDeClave, different_new_entries_keep_the_old_password_and_the_gate_open) {
  Dialogo d;
  d.p.Escribir("VornWin.key", FixtureClave());
  d.estado.ClaveAceptada = 1;
  d.operacion = "CHKEY";
  d.Aceptar("secreto");
  d.Aceptar("uno");
  // The message is the one a first use gives, but the flag stays 1 because the current password
  // was already proved by the first entry.
  EXPECT_EQ(d.Aceptar("dos").mensaje, kTextoClavesDiferentes);
  EXPECT_EQ(d.estado.ClaveAceptada, 1);
  EXPECT_EQ(d.p.Leer("VornWin.key"), FixtureClave());
}

TEST(CerrarClave, marks_the_window_closed_and_leaves_the_exit_operation) {
  // ENTUK and CHKEY share one exit word, while the later steps keep their digit.
  const std::pair<const char*, const char*> casos[] = {
      {"ENTUK", "SALUK"}, {"CHKEY", "SALUK"}, {"CHKEY1", "SALUK1"}, {"CHKEY2", "SALUK2"}};
  for (const auto& [antes, despues] : casos) {
    EstadoClave estado;
    std::string operacion = antes;
    CerrarClave(estado, operacion);
    EXPECT_TRUE(estado.ClaveTerminada);
    EXPECT_EQ(operacion, despues);
  }
  EstadoClave estado{1, false};
  CancelarClave(estado);
  EXPECT_EQ(estado.ClaveAceptada, 0);
}

TEST(PuertaClave, asks_once_waits_for_the_window_and_then_stays_open) {
  // The fake pump plays the operator: PuertaClave shows the window through its callback, then
  // pumps until the window is marked closed, here on pump 3.
  EntornoPrueba p;
  EstadoClave estado;
  std::string operacion = "BEGIN";
  int mostrada = 0;
  int bombeos = 0;
  // The operator types the password during the wait: the window accepts
  // and closes on the third pump.
  p.bomba.Fijar([&] {
    if (++bombeos == 3) {
      estado.ClaveAceptada = 1;
      CerrarClave(estado, operacion);
    }
  });
  // BEGIN must have given way to ENTUK before the window shows, since AceptarClave picks its step
  // by the operation.
  EXPECT_TRUE(PuertaClave(estado, operacion, p.bomba, p.tiempo, [&] {
    ++mostrada;
    EXPECT_EQ(operacion, "ENTUK");
  }));
  EXPECT_EQ(mostrada, 1);
  EXPECT_EQ(bombeos, 3);
  EXPECT_EQ(operacion, "SALUK");

  // Accepted: the other gated commands go on without asking.
  EXPECT_TRUE(PuertaClave(estado, operacion, p.bomba, p.tiempo, [&] { ++mostrada; }));
  EXPECT_EQ(mostrada, 1);
  EXPECT_TRUE(CambioDeClaveVisible(estado));
}

TEST(PuertaClave, a_window_closed_without_acceptance_stops_the_command) {
  EntornoPrueba p;
  EstadoClave estado;
  std::string operacion;
  // One pump does both halves of a cancel: CancelarClave clears the acceptance and CerrarClave
  // marks the window closed, which ends the wait.
  p.bomba.Fijar([&] {
    CancelarClave(estado);
    CerrarClave(estado, operacion);
  });
  EXPECT_FALSE(PuertaClave(estado, operacion, p.bomba, p.tiempo, [] {}));
  EXPECT_FALSE(CambioDeClaveVisible(estado));
}

TEST(MenuConClave, knows_the_nineteen_gated_commands) {
  EXPECT_TRUE(MenuConClave("MenuRegistradores"));
  EXPECT_TRUE(MenuConClave("MenuOpcionesVornwin"));
  EXPECT_TRUE(MenuConClave("MenuProcesos"));
  // MenuCambioDeClave needs no gate of its own, as CHKEY asks for the current password first.
  for (const char* libre : {"MenuComunicar", "MenuVerFallas", "MenuCambioDeClave", "MenuSalida",
                            "menuScreenTime", "MenuLenguaje", "MenuManual", "MenuAcercaDe"}) {
    EXPECT_FALSE(MenuConClave(libre)) << libre;
  }
}

}  // namespace
}  // namespace vw
