/*
 * Keeps a working copy of the scheduled captures as rows of time and group, and writes it to the
 * settings table when it is applied. Commands that need an answer hand a callback to the dialogs
 * and return at once, so by the time the callback runs the rows or the mode may have changed; it
 * checks them again before touching a row. Row edits re-sort the list and raise the flag that
 * makes closing ask about unapplied data. Constant mode works differently: switching it changes
 * the settings directly.
 */
#include "scheduler/capture_editor.h"

#include <algorithm>

#include "platform/runtime.h"
#include "scheduler/capture_schedule.h"

namespace vw {
namespace {

constexpr int kTextoPideHora = 84;
constexpr int kTextoEjemploHora = 85;
constexpr int kTextoTituloHora = 86;
constexpr int kTextoEliminar = 89;
constexpr int kTextoTituloEliminar = 90;
constexpr int kTextoPideInicio = 96;
constexpr int kTextoEjemploInicio = 97;
constexpr int kTextoProgramar = 98;
constexpr int kTextoConfirmaPeriodo = 99;
constexpr int kTextoRemueveProgramacion = 298;
constexpr int kTextoAtencion = 434;
constexpr int kTextoDatosModificados = 1082;
constexpr int kTextoTituloVentana = 1400;
constexpr int kTextoDeseaContinuar = 1442;
constexpr int kGrupoMaximo = 8;

// Expects 0 to 1439: 485 gives 8 and 5, so "08:05". Callers reduce modulo 1440 first, because 1440
// would come out as "24:00", which EsHoraValida refuses.
std::string HoraDeMinutos(int minutos) { return Cero(minutos / 60, 2) + ":" + Cero(minutos % 60, 2); }

// A time asked again is told why: the line put above the question.
std::string HoraRechazada(const std::string& hora, int idioma) {
  // The accented letter is a single Windows-1252 byte. A hex escape runs on through any hex
  // digits, so it ends here only because "l" is not one.
  static constexpr const char* kAntes[] = {"Hora inv\xE1lida: ", "Hora inv\xE1lida: ", "Invalid time: "};
  static constexpr const char* kDespues[] = {". Escriba la hora como hh:mm, de 00:00 a 23:59.",
                                             ". Escreva a hora como hh:mm, de 00:00 a 23:59.",
                                             ". Type the time as hh:mm, from 00:00 to 23:59."};
  // Keeps an unexpected language number from indexing past the three texts: 5 gives the last one,
  // -1 the first.
  const size_t i = static_cast<size_t>(std::clamp(idioma, 0, 2));
  return kAntes[i] + hora + kDespues[i] + "\r\n";
}

// Enough for any operator; a box that keeps giving the same refused time
// cannot keep the editor asking for ever.
constexpr int kIntentosHora = 20;

}  // namespace

EditorCapturas::EditorCapturas(EstadoShell& shell, Dialogos& dialogos) : shell_(shell), dialogos_(dialogos) {}

void EditorCapturas::Cargar() {
  filas_.clear();
  aplicarHabilitado_ = false;
  auto& ajustes = shell_.ajustes;
  if (ajustes.ConstComm == 1) {
    constante_ = true;
    fila_ = columna_ = 0;
    return;
  }
  constante_ = false;
  ajustes.ConstComm = 0;
  for (const std::string& e : EntradasProgramadas(ajustes.ComunicacionesProgramadas))
    filas_.push_back({HoraDeEntrada(e), GrupoMostrado(e)});
  // The cursor counts rows from 1, so row r lives at filas_[r - 1], and 0 means that no row is in
  // hand.
  fila_ = filas_.empty() ? 0 : 1;
  columna_ = 0;
  Ordenar();
}

void EditorCapturas::FijarCelda(int fila, int columna) {
  // Row 0 is allowed, so with an empty grid 0 is the one possible result; the commands that use
  // the current row test for it themselves.
  fila_ = std::clamp(fila, 0, static_cast<int>(filas_.size()));
  columna_ = std::clamp(columna, 0, 1);
}

// Loops by calling itself from the answer's callback with intento + 1, so nothing blocks between
// questions. Each path ends in one call to `dada`, with a valid time or with nothing, and callers
// can hang their completion on it.
void EditorCapturas::PedirHora(std::string inicial, bool vacioCancela, AlDarHora dada, const std::string& motivo,
                               int intento) {
  // Attempts 0 to 19 show a prompt; after the twentieth refusal the caller gets the same empty
  // result as for a cancelled one.
  if (intento == kIntentosHora) return dada(std::nullopt);
  const std::string pregunta = T()[kTextoPideHora] + "\r\n" + T()[kTextoEjemploHora];
  dialogos_.PedirTexto(
      motivo + pregunta, T()[kTextoTituloHora], inicial,
      vida_.Mientras([this, inicial, vacioCancela, dada, intento](std::optional<std::string> r) {
        if (!r) return dada(std::nullopt);
        std::string hora = *r;
        if (hora.empty()) {
          if (vacioCancela) return dada(std::nullopt);
          hora = inicial;  // the time it had
        }
        if (EsHoraValida(hora)) return dada(hora);
        PedirHora(hora, vacioCancela, dada, HoraRechazada(hora, shell_.IdiomaActual), intento + 1);
      }));
}

// Tries the old position first, so that of two identical rows the one asked about is preferred. If
// "10:00" was asked about at row 3 and an "08:00" was added meanwhile, the search finds it at
// index 3 and returns 4.
int EditorCapturas::FilaNombrada(int fila, const FilaCaptura& nombrada) const {
  if (fila >= 1 && fila <= static_cast<int>(filas_.size()) && filas_[static_cast<size_t>(fila - 1)] == nombrada)
    return fila;
  const auto it = std::find(filas_.begin(), filas_.end(), nombrada);
  return it == filas_.end() ? 0 : static_cast<int>(it - filas_.begin()) + 1;
}

void EditorCapturas::Agregar(Hecho hecho) {
  // Calling an empty std::function throws, so a missing handler is replaced by one that does
  // nothing and every exit can call `fin` unchecked.
  const Hecho fin = hecho ? hecho : [] {};
  if (constante_) return fin();
  // A function and not a stored result, because the callback has to count the rows again when the
  // answer arrives.
  auto lleno = [this] { return filas_.size() >= static_cast<size_t>(kMaxComunicacionesProgramadas); };
  if (lleno()) {
    dialogos_.MsgBox(MensajeTablaLlena("de capturas programadas", kMaxComunicacionesProgramadas), Botones::Ok,
                     T()[kTextoTituloVentana], Icono::Exclamacion);
    return fin();
  }
  PedirHora("", true, [this, lleno, fin](std::optional<std::string> hora) {
    // Constant mode or a full table meanwhile takes no row.
    if (hora && !constante_ && !lleno()) {
      filas_.push_back({*hora, "1"});
      if (fila_ == 0) fila_ = 1;
      Ordenar();
      aplicarHabilitado_ = true;
    }
    fin();
  });
}

void EditorCapturas::Editar(Hecho hecho) {
  const Hecho fin = hecho ? hecho : [] {};
  // Constant mode needs no test of its own here: it holds no rows, so this check already returns.
  if (fila_ < 1 || fila_ > static_cast<int>(filas_.size())) return fin();
  FilaCaptura& f = filas_[static_cast<size_t>(fila_ - 1)];
  if (columna_ == 1) {
    // A group no number an int64 holds ("-1e300") is read as no group.
    const int64_t g = EnteroLeido<int64_t>(Val(f.grupo)).value_or(0);
    // Group 7 becomes 8, 8 or more goes back to 1, and a text that reads as 0 becomes 1.
    f.grupo = g >= kGrupoMaximo ? "1" : Trim(Str(g + 1));
    aplicarHabilitado_ = true;
    Ordenar();
    return fin();
  }
  const int fila = fila_;
  // A copy, because the reference `f` may dangle or point at another row once the list has been
  // sorted, grown or emptied before the answer.
  const FilaCaptura nombrada = f;
  PedirHora(f.hora, false, [this, fila, nombrada, fin](std::optional<std::string> hora) {
    const int actual = hora ? FilaNombrada(fila, nombrada) : 0;
    if (actual > 0) {
      filas_[static_cast<size_t>(actual - 1)].hora = *hora;
      aplicarHabilitado_ = true;
      Ordenar();
    }
    fin();
  });
}

void EditorCapturas::Eliminar(Hecho hecho) {
  const Hecho fin = hecho ? hecho : [] {};
  if (constante_ || fila_ < 1 || fila_ > static_cast<int>(filas_.size())) return fin();
  const int fila = fila_;
  const FilaCaptura nombrada = filas_[static_cast<size_t>(fila - 1)];
  const std::string& hora = nombrada.hora;
  if (hora.size() < 3 || hora[2] != ':') return fin();
  std::string sinBlancos = hora;
  sinBlancos.erase(std::remove(sinBlancos.begin(), sinBlancos.end(), ' '), sinBlancos.end());
  const Mensaje m{T()[kTextoEliminar] + sinBlancos, T()[kTextoTituloEliminar], Botones::YesNo, Icono::Pregunta, 2};
  dialogos_.Preguntar(m, vida_.Mientras([this, fila, nombrada, fin](Respuesta r) {
    // The row asked about goes, wherever it stands now.
    const int actual = r == Respuesta::Yes ? FilaNombrada(fila, nombrada) : 0;
    if (actual > 0) {
      filas_.erase(filas_.begin() + (actual - 1));
      // The cursor keeps its number and so lands on the row that followed. Removing row 5 of 5
      // moves it to 4, and removing the last one left gives 0.
      fila_ = std::min(fila_, static_cast<int>(filas_.size()));
    }
    Ordenar();
    aplicarHabilitado_ = true;
    fin();
  }));
}

void EditorCapturas::GenerarCapturasPeriodicas(int n, Hecho hecho) {
  // Refusing n below 1 here also keeps PedirInicio from dividing by zero.
  if (constante_ || n < 1) {
    if (hecho) hecho();
    return;
  }
  PedirInicio(n, "", 0, std::move(hecho));
}

void EditorCapturas::PedirInicio(int n, const std::string& motivo, int intento, Hecho hecho) {
  const Hecho fin = hecho ? hecho : [] {};
  if (intento == kIntentosHora) return fin();
  const int paso = 1440 / n;
  // Proposes one interval after midnight: n = 6 gives 240 minutes, "04:00". For n = 1 the interval
  // is the whole day, and the remainder turns 1440 into "00:00".
  const std::string propuesta = HoraDeMinutos(paso % 1440);
  const std::string pregunta = T()[kTextoPideInicio] + "\r\n\r\n" + T()[kTextoEjemploInicio];
  dialogos_.PedirTexto(
      motivo + pregunta, T()[kTextoProgramar], propuesta,
      vida_.Mientras([this, n, paso, intento, hecho, fin](std::optional<std::string> r) {
        if (!r || r->empty()) return fin();
        const std::string hora = *r;
        if (!EsHoraValida(hora)) return PedirInicio(n, HoraRechazada(hora, shell_.IdiomaActual), intento + 1, hecho);
        const Mensaje m{T()[kTextoConfirmaPeriodo], T()[kTextoProgramar], Botones::YesNo, Icono::Pregunta, 2};
        dialogos_.Preguntar(m, vida_.Mientras([this, n, paso, hora, fin](Respuesta confirmado) {
          // Constant mode set meanwhile takes no rows.
          if (confirmado == Respuesta::Yes && !constante_) {
            filas_.clear();
            // EsHoraValida has already required digits in both places, so stoi has a number to
            // read.
            const int inicio = std::stoi(hora.substr(0, 2)) * 60 + std::stoi(hora.substr(3, 2));
            // Times past midnight wrap: n = 6 from 22:00 gives 1320, then 1560 % 1440 = 120,
            // "02:00", and so on to 18:00. The sort below then puts 02:00 first.
            for (int i = 0; i < n; ++i) filas_.push_back({HoraDeMinutos((inicio + i * paso) % 1440), "1"});
            fila_ = 1;
            columna_ = 0;
          }
          Ordenar();
          aplicarHabilitado_ = true;
          fin();
        }));
      }));
}

void EditorCapturas::Continuamente(Hecho hecho) {
  const Hecho fin = hecho ? hecho : [] {};
  auto& ajustes = shell_.ajustes;
  // The row list is already empty in constant mode, so turning it off has nothing to ask about and
  // leaves an empty grid.
  if (constante_) {
    constante_ = false;
    ajustes.ConstComm = 0;
    return fin();
  }
  const Mensaje m{T()[kTextoRemueveProgramacion] + "\r\n" + T()[kTextoDeseaContinuar], T()[kTextoAtencion],
                  Botones::YesNo, Icono::Pregunta, 1};
  dialogos_.Preguntar(m, vida_.Mientras([this, fin](Respuesta r) {
    if (r == Respuesta::Yes && !constante_) {
      auto& ajustes = shell_.ajustes;
      ajustes.ComunicacionesProgramadas.Vaciar();
      ajustes.ConstComm = 1;
      filas_.clear();
      fila_ = columna_ = 0;
      constante_ = true;
    }
    fin();
  }));
}

void EditorCapturas::Aplicar() {
  Ordenar();
  auto& tabla = shell_.ajustes.ComunicacionesProgramadas;
  // Emptied first so that a shorter list leaves no old entries behind it. The slots are then
  // filled without gaps, because EntradasProgramadas stops reading at the first empty one.
  tabla.Vaciar();
  int slot = TablaComunicaciones::kPrimero;
  for (const FilaCaptura& f : filas_) tabla.Fijar(slot++, ArmarEntrada(f.hora, f.grupo));
  aplicarHabilitado_ = false;
}

void EditorCapturas::Cancelar(AlDecidirCierre decidido) {
  if (!aplicarHabilitado_) {
    if (decidido) decidido(CierreEditor::Cerrar);
    return;
  }
  const Mensaje m{T()[kTextoDatosModificados], T()[kTextoTituloVentana], Botones::YesNoCancel, Icono::Pregunta, 1};
  PreguntarCierre(
      dialogos_, m, vida_,
      [this] {
        Aplicar();
        // The close question expects a failure reason from this step; applying here reports none,
        // so the text is empty.
        return std::string();
      },
      std::move(decidido));
}

// Stable, so rows with the same time keep their order. The cursor is not moved with its row, and
// references into filas_ may name another row afterwards, so sort after the last use of one.
void EditorCapturas::Ordenar() {
  std::stable_sort(filas_.begin(), filas_.end(),
                   [](const FilaCaptura& a, const FilaCaptura& b) { return a.hora < b.hora; });
}

}  // namespace vw
