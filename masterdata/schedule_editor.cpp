/*
 * Keeps the schedules in memory as packed records while one of them is edited, and writes them
 * back to disk on request. Cargar fills the table, the moving methods pack the screen into the
 * current record before changing the position, and Aplicar validates the screen before Grabar
 * writes. These methods share the count and the position, which must satisfy 1 <= pantalla_ <=
 * cant_, because records are indexed without further checks. The two free functions at the end
 * work on the screen's boxes alone and do not touch the table.
 */
#include "masterdata/schedule_editor.h"

#include "core/wait_questions.h"
#include "masterdata/messages.h"
#include "masterdata/schedule_table.h"
#include "platform/program_folder.h"
#include "platform/runtime.h"
#include "platform/text_file.h"

namespace vw {
namespace {

// A blank record has the full record length, yet trims to nothing, which is how Grabar recognises
// it.
const std::string kBlanco(kLargoHorario, ' ');

// The question of a refused schedule, in the window's language.
const char* kEliminarHorario[] = {"Desea eliminar este horario", "Deseja eliminar este hor\xE1rio",
                                  "Do you want to delete this schedule"};
const char* kErrorDefinicion[] = {"Horarios: Error de definici\xF3n", "Hor\xE1rios: Erro de defini\xE7\xE3o",
                                  "Schedules: definition error"};

size_t Idioma(int idioma) { return idioma >= 0 && idioma <= 2 ? static_cast<size_t>(idioma) : 0; }

}  // namespace

// Slot 0 stays unused. A file of 103 lines fills slots 1 to 100 and returns 3.
int EdicionHorarios::Cargar(const std::filesystem::path& carpeta) {
  registros_.fill("");
  cant_ = 0;
  int sobrantes = 0;
  const auto lineas = LeerArchivoHorarios(carpeta);
  if (lineas) {
    for (const auto& l : *lineas) {
      if (cant_ < kCapacidad) registros_[static_cast<size_t>(++cant_)] = l;
      else ++sobrantes;
    }
  }
  std::error_code ec;
  // Tells a missing file, which may be created later, from one that exists but gave no lines to
  // read. The error_code overload keeps a failed existence check from throwing.
  ilegible_ = !lineas && std::filesystem::exists(ResolverNombre(carpeta, kArchivoHorarios), ec);
  // An empty or missing file still leaves one record, so position 1 is valid for Mostrar and
  // Guardar.
  if (cant_ == 0) {
    registros_[1] = kBlanco;
    cant_ = 1;
  }
  pantalla_ = 1;
  return sobrantes;
}

const std::string& EdicionHorarios::Registro(int qh) const {
  // The result is a reference, so an out-of-range number needs an empty string that outlives the
  // call.
  static const std::string vacio;
  return qh >= 1 && qh <= cant_ ? registros_[static_cast<size_t>(qh)] : vacio;
}

PantallaHorario EdicionHorarios::Mostrar() const { return DisplayHorario(Registro(pantalla_)); }

void EdicionHorarios::Guardar(const PantallaHorario& p) { registros_[static_cast<size_t>(pantalla_)] = GuardeHorario(p); }

PantallaHorario EdicionHorarios::Siguiente(const PantallaHorario& p) {
  Guardar(p);
  if (pantalla_ < cant_) ++pantalla_;
  return Mostrar();
}

PantallaHorario EdicionHorarios::Anterior(const PantallaHorario& p) {
  Guardar(p);
  if (pantalla_ > 1) --pantalla_;
  return Mostrar();
}

bool EdicionHorarios::Agregar(const PantallaHorario& p) {
  // Tested before Guardar, so that a refusal leaves the current record as it was too.
  if (cant_ >= kCapacidad) return false;
  Guardar(p);
  registros_[static_cast<size_t>(++cant_)] = kBlanco;
  pantalla_ = cant_;
  return true;
}

// With three records and the second on screen, the third moves into slot 2, slot 3 is emptied and
// the position stays at 2. Deleting the third instead brings the position back to 2.
void EdicionHorarios::Eliminar() {
  for (int k = pantalla_; k < cant_; ++k) registros_[static_cast<size_t>(k)] = registros_[static_cast<size_t>(k + 1)];
  registros_[static_cast<size_t>(cant_)] = cant_ == 1 ? kBlanco : "";
  if (cant_ > 1) --cant_;
  if (pantalla_ > cant_) pantalla_ = cant_;
}

void EdicionHorarios::Aplicar(const EdicionMaestros& e, PantallaHorario pantalla,
                              std::function<void(const Aplicacion&)> hecho) {
  // The check may complete defaults in this local copy, so the same copy is what gets packed and
  // handed to hecho.
  const VerificacionHorario v = CheckSiFaltaAlgo(pantalla);
  if (v.Valido()) {
    Guardar(pantalla);
    return hecho({Grabar(e), true, pantalla});
  }
  // The answer may come after the operator has moved on, so the position is remembered and
  // compared before anything is erased.
  const int nombrado = pantalla_;
  Consultar(e.dialogos,
            Mensaje{TextoFaltaHorario(v, e.idioma) + "\r\n" + kEliminarHorario[Idioma(e.idioma)],
                    kErrorDefinicion[Idioma(e.idioma)], Botones::YesNoCancel, Icono::Pregunta, kBotonNo},
            vida_.Mientras([this, e, nombrado, pantalla, hecho](Respuesta r) {
              if (r != Respuesta::Yes || pantalla_ != nombrado) return hecho({Aplicado::Rechazado, false, pantalla});
              // The record is blanked instead of removed: count and position stay put, and Grabar
              // leaves it out of the file.
              registros_[static_cast<size_t>(pantalla_)] = kBlanco;
              hecho({Grabar(e), false, pantalla});
            }));
}

EdicionHorarios::Aplicado EdicionHorarios::Grabar(const EdicionMaestros& e) {
  const auto ruta = ResolverNombre(e.carpeta, kArchivoHorarios);
  // Comes before any writing. The flag is set only by Cargar, so applying keeps failing until a
  // new load clears it.
  if (ilegible_) {
    e.dialogos.MsgBox(TextoMaestros(MensajeMaestros::ArchivoIlegible, e.idioma, ruta.filename().string()),
                      Botones::Ok, "", Icono::Error);
    return Aplicado::Fallo;
  }
  std::vector<std::string> lineas;
  // With three records and the second blank, two lines are written while the table still holds
  // three.
  for (int k = 1; k <= cant_; ++k)
    if (!Trim(registros_[static_cast<size_t>(k)]).empty()) lineas.push_back(registros_[static_cast<size_t>(k)]);
  if (!EscribirLineas(ruta, lineas)) {
    e.dialogos.MsgBox(TextoMaestros(MensajeMaestros::HorariosNoGrabados, e.idioma, ruta.filename().string()),
                      Botones::Ok, "", Icono::Error);
    return Aplicado::Fallo;
  }
  // Done only after a successful write, so a failure leaves the reports' table as it was.
  CargarHorarios(e.datos.horarios, e.carpeta);
  return Aplicado::Grabado;
}

bool BorrarDia(PantallaHorario& p, int dia) {
  if (dia < 0 || dia > 6) return false;
  // Each day takes kCamposDia consecutive boxes in both arrays; day 2 starts at 2 * kCamposDia.
  for (int i = dia * kCamposDia; i < (dia + 1) * kCamposDia; ++i) {
    p.Horafich[static_cast<size_t>(i)].clear();
    p.ExtraFich[static_cast<size_t>(i)].clear();
  }
  return true;
}

bool RepetirDia(PantallaHorario& p, int dia) {
  // Day 0 is refused because its source index, i - kCamposDia, would be negative.
  if (dia < 1 || dia > 6) return false;
  for (int i = dia * kCamposDia; i < (dia + 1) * kCamposDia; ++i) {
    p.Horafich[static_cast<size_t>(i)] = p.Horafich[static_cast<size_t>(i - kCamposDia)];
    p.ExtraFich[static_cast<size_t>(i)] = p.ExtraFich[static_cast<size_t>(i - kCamposDia)];
  }
  return true;
}

}  // namespace vw
