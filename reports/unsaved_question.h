#pragma once
// Corrections are never dropped without a question. Every command that
// would replace the month sheet first settles the pending ones
// (`HuboModi`), and the "Aplicar" button saves them and says when a file
// could not be written.
#include <functional>
#include <string>
#include <string_view>

#include "core/texts/tabla_textos.h"
#include "platform/entorno.h"
#include "reports/correction_save.h"
#include "reports/month_sheet.h"

namespace vw {

// What the save needs and whom it tells.
struct ContextoInformes {
  const Entorno& entorno;
  const TablaTextos& textos;
  int idioma = 0;
  std::string directorioACU;
  EscritorDiario escribir = {};  // tests give one that fails
  // Told when a save must wait for another copy writing the daily files.
  std::function<void()> esperando = {};
};

// Saves the sheet; when a file could not be written, tells the operator
// which, and the sheet stays pending. True when everything was saved.
bool GuardarYAvisar(Planilla& p, const ContextoInformes& cx);

// Asks `pregunta` (Yes, No, Cancel) when the sheet has pending corrections.
// Yes saves them, No drops them (the sheet is no longer pending). True when
// the caller must stop: the operator cancelled, or the save failed (the
// corrections stay pending and the operator has been told). The command
// that asks needs the answer at once: inside a wait on the line nothing is
// asked, a notice says the command waits for the end, and it is true.
bool ResolverPendientes(Planilla& p, const ContextoInformes& cx, const Mensaje& pregunta);

// `HuboModi`: the question before a command replaces the sheet, text 1073
// "Algunas fichadas fueron modificadas. Desea guardarlas", title text 1074.
bool HuboModi(Planilla& p, const ContextoInformes& cx);

// The question of the window's exit with the punch panel shown: text 1206,
// title text 434 "ATENCION", the question icon; asked as
// core/wait_questions.h asks (inside a wait on the line, in a box that holds
// nobody). `luego` gets at the answer whether the caller must stop, as
// ResolverPendientes returns it; the answer acts on the corrections still
// pending then. An answer that comes after `vida` (the owner of `p`) went
// is dropped.
void PreguntarAlSalir(Planilla& p, const ContextoInformes& cx, const Vigencia& vida,
                      std::function<void(bool)> luego);

}  // namespace vw
