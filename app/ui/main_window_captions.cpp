/*
 * Fills a caption registry with rows that tie control names to their texts, grouped by window. A
 * row carries either a number in the text table or, where the table has no slot, the wording
 * itself in Spanish, Portuguese and English.
 */
#include "app/ui/main_window_captions.h"

namespace vw {

void RegistrarTitulosShell(RegistroTitulos& r) {
  // Literals such as "\xED" "a" must stay split: a hex escape takes in every hex digit that
  // follows, so "\xEDa" would be one value too large for a char. 0xED and 0xF1 are single bytes, í
  // and ñ in Windows-1252, not UTF-8.
  r.Registrar(kVentanaInstalar, {
      Titulo("", 33),
      Titulo("MenuArchivos", 34),
      Titulo("MenuComunicacion", 35),
      Titulo("MenuComunicar", 1394),
      Titulo("MenuProcesos", 36),
      Titulo("MenuAvanzado", 37),
      Titulo("MenuVarios", 38),
      Titulo("MenuRegistradores", 39),
      Titulo("MenuConfiguraciones", 1407),
      Titulo("MenuEventos", 40),
      Titulo("MenuSuspendidos", 41),
      Titulo("MenuHabilitados", 42),
      Titulo("MenuComedor", 43),
      Titulo("MenuMensajes", 44),
      Titulo("MenuHorarios", 45),
      Titulo("MenuChangeCodes", 1344),
      Titulo("MenuVerFallas", 1605),
      Titulo("MenuProgMome", 46),
      Titulo("MenuCambioDeClave", 53),
      Titulo("MenuSalida", 54),
      Titulo("MenuRecuperar", 55),
      Titulo("MenuParametros", 56),
      Titulo("MenuOpcionesVornwin", 59),
      Titulo("menuScreenTime", 64),
      Titulo("CambioHorarioEstacional", 2030),
      Titulo("MenuManual", 65),
      Titulo("MenuAcercaDe", 66),
      Titulo("MenuLenguaje", 1418),
      Titulo("LabelSelCFG", 94),
      Sugerencia("SBInstalar_2", 595),
      Sugerencia("SBInstalar_3", 1409),
      Sugerencia("SBInstalar_4", 1410),
      // Controls the text table has no slot for.
      Titulo("menuSinHuella", {Fijo("&Personas sin huella", "&Pessoas sem digital",
                                    "Persons &without fingerprint")}),
      Titulo("MenuABMHuellas", {Fijo("Administrar h&uellas", "Administrar &digitais",
                                     "Fingerprint a&dministration")}),
      Titulo("MenuAuditoria", {Fijo("Audi&tor\xED" "a", "Audi&toria", "Audi&t")}),
      Titulo("ScheduleProg", {Fijo("Programas &dependientes", "Programas &dependentes",
                                   "&Dependent programs")}),
      Titulo("Label1", {Fijo("Contrase\xF1" "a supervisor", "Senha do supervisor", "Supervisor password")}),
      Titulo("AudAceptar", 1225),
  });
  r.Registrar(kVentanaCartelon, {Titulo("", 1302)});
  // Label1 is also a row of the main window, with a different text, so a control name identifies a
  // caption only together with its window name.
  r.Registrar(kVentanaEsperand, {Titulo("Label1", 1301)});
}

}  // namespace vw
