/*
 * Edits the weekly schedules and their cards in memory and writes both files on request. A command
 * can span several prompts: each answer runs in a callback bound to vida_, which starts the next
 * step, so a day leads to the following day and a card to one question per schedule that holds it.
 * Schedules and days are numbered from 1, while the arrays behind them start at 0. Changes to days
 * and cards raise modificados_; loading, a complete save or leaving without saving lowers it.
 */
#include "lists/schedules_editor.h"

#include "lists/list_texts.h"
#include "lists/save_question.h"
#include "platform/runtime.h"

namespace vw {

namespace {

constexpr int kAtencionAcento = 106;
constexpr int kIngreseTarjeta = 477;
constexpr int kUnoACuatroMil = 479;
constexpr int kAsignarHorario = 481;
constexpr int kTarjetaAsignada = 483;
constexpr int kCambiarla = 485;
constexpr int kIngreseDescripcion = 1269;
constexpr int kAdministrativo = 1270;
constexpr int kNombreHorario = 1271;
constexpr int kIngreseHorario = 1274;
constexpr int kIngresoHorario = 1275;
constexpr int kFaltaHorario = 1276;
constexpr int kErrorHorario = 1277;
constexpr int kHoraIncorrecta = 1278;
constexpr int kSeguroEliminar = 1279;
constexpr int kEliminarHorario = 1280;
constexpr int kSinLibres = 1283;
constexpr int kModificados = 1284;
constexpr int kModificacion = 1285;

}  // namespace

EditorHorarios::EditorHorarios(const Entorno& entorno, const TablaTextos& textos, int idioma)
    : entorno_(entorno), textos_(textos), idioma_(idioma) {}

void EditorHorarios::Cargar() {
  tabla_ = LeerHorarios(entorno_, textos_);
  tarjetas_ = LeerHorXCard(entorno_);
  // Zero matches no schedule, so Mostrar(1) below does not return early on a reload and decides
  // listaHabilitada_ from the new table.
  mostrado_ = 0;
  modificados_ = false;
  Mostrar(1);
}

// Eight blanks plus "123" make eleven characters, of which the last eight stay: five blanks and
// the number.
std::string EditorHorarios::EntradaTarjeta(int tarjeta) { return Right(Space(8) + std::to_string(tarjeta), 8); }

void EditorHorarios::Mostrar(int n) {
  if (n < 1 || n > kCantidadHorariosAcceso || n == mostrado_) return;
  mostrado_ = n;
  listaHabilitada_ = Horario(n).EnUso();
}

// The text slots are not consecutive, hence the table. Day 1 reads kSlots[0]; a day outside 1 to 7
// gives an empty name.
std::string EditorHorarios::NombreDia(int r) const {
  static constexpr int kSlots[7] = {706, 705, 704, 703, 702, 1272, 1273};
  return r >= 1 && r <= 7 ? textos_[kSlots[r - 1]] : std::string();
}

// Rebuilds the title from the default one, ": " and the answer. A prompt that returns no text
// counts as an empty description, and `hecho` still runs.
void EditorHorarios::PedirDescripcion(int n, bool recortar, Hecho hecho) {
  const std::string pregunta =
      textos_[kIngreseDescripcion] + "\"" + textos_[kAdministrativo] + "\".";
  entorno_.dialogos.PedirTexto(pregunta, textos_[kNombreHorario], "",
                               vida_.Mientras([this, n, recortar, hecho](std::optional<std::string> r) {
                                 const std::string respuesta = r.value_or("");
                                 tabla_[static_cast<size_t>(n - 1)].titulo =
                                     TituloPorDefecto(n, textos_) + ": " + (recortar ? Trim(respuesta) : respuesta);
                                 if (hecho) hecho();
                               }));
}

void EditorHorarios::EditarDia(int n, int r, std::function<void(int)> fin) {
  if (n < 1 || n > kCantidadHorariosAcceso || r < 1 || r > 7) {
    if (fin) fin(r);
    return;
  }
  // Kept as a function because it may have to wait for the description prompt; the day is read
  // only when it runs.
  auto dia = [this, n, r, fin] {
    const HorarioAcceso& h = Horario(n);
    std::string inicial = h.dias[static_cast<size_t>(r - 1)];
    // An empty Tuesday to Friday is offered the day before. Monday, Saturday and Sunday are
    // offered only their own text.
    if (inicial.empty() && r >= 2 && r <= 5) inicial = h.dias[static_cast<size_t>(r - 2)];
    PedirDia(n, r, inicial, fin);
  };
  const HorarioAcceso& h = Horario(n);
  // The length tells whether a description was asked for: "Horario 99" has 10 characters, while
  // "Horario 1: " has 11 even with an empty description, so it is not asked for again.
  if (h.dias[0].empty() && h.titulo.size() < 11) PedirDescripcion(n, false, dia);
  else dia();
}

void EditorHorarios::PedirDia(int n, int r, const std::string& inicial, std::function<void(int)> fin) {
  entorno_.dialogos.PedirTexto(
      textos_[kIngreseHorario] + NombreDia(r), textos_[kIngresoHorario] + " " + std::to_string(n), inicial,
      vida_.Mientras([this, n, r, fin](std::optional<std::string> escrito) {
        const DiaNormalizado d = NormalizarHorarioDia(escrito.value_or(""));
        // A refused text leaves the stored day alone. Yes reopens the prompt with the normalised
        // text; any other answer ends the walk on this day.
        if (d.resultado != ResultadoDia::Vacio && d.resultado != ResultadoDia::Aceptado) {
          const int mensaje = d.resultado == ResultadoDia::CantidadMala ? kFaltaHorario : kHoraIncorrecta;
          const Mensaje m{textos_[mensaje], textos_[kErrorHorario], Botones::YesNo, Icono::Pregunta, 1};
          entorno_.dialogos.Preguntar(m, vida_.Mientras([this, n, r, fin, texto = d.texto](Respuesta otra) {
            if (otra == Respuesta::Yes) PedirDia(n, r, texto, fin);
            else if (fin) fin(r);
          }));
          return;
        }
        std::string& dia = tabla_[static_cast<size_t>(n - 1)].dias[static_cast<size_t>(r - 1)];
        // An empty answer does not clear the day, it only stops the walk; clearing is left to
        // LimpiarDia.
        if (d.resultado == ResultadoDia::Vacio || d.texto == dia) {
          if (fin) fin(r);
          return;
        }
        dia = d.texto;
        modificados_ = true;
        // Sunday has to stop here: EditarDia called with 8 would report row 8 to `fin` instead of
        // 7.
        if (r >= 7) {
          if (fin) fin(r);
          return;
        }
        // With only Monday filled, accepting each offer copies it through Friday. Saturday is then
        // offered empty, and leaving it so ends the walk with `fin` getting 6.
        EditarDia(n, r + 1, fin);
      }));
}

// Takes the lowest free number. `agregado` gets that number even if no day is then entered;
// nullopt means that the table was full.
void EditorHorarios::Agregar(std::function<void(std::optional<int>)> agregado) {
  int libre = 0;
  for (int n = 1; n <= kCantidadHorariosAcceso && libre == 0; ++n)
    if (!Horario(n).EnUso()) libre = n;
  if (libre == 0) {
    entorno_.dialogos.MsgBox(textos_[kSinLibres]);
    if (agregado) agregado(std::nullopt);
    return;
  }
  Mostrar(libre);
  PedirDescripcion(libre, true, [this, libre, agregado] {
    EditarDia(libre, 1, [libre, agregado](int) {
      if (agregado) agregado(libre);
    });
  });
}

void EditorHorarios::LimpiarDia(int n, int r) {
  if (n < 1 || n > kCantidadHorariosAcceso || r < 1 || r > 7) return;
  std::string& dia = tabla_[static_cast<size_t>(n - 1)].dias[static_cast<size_t>(r - 1)];
  // Clearing an empty day is no change and must not bring up the exit question.
  if (dia.empty()) return;
  dia.clear();
  modificados_ = true;
}

void EditorHorarios::EliminarHorario(int n, Hecho hecho) {
  if (n < 1 || n > kCantidadHorariosAcceso) {
    if (hecho) hecho();
    return;
  }
  const Mensaje m{textos_[kSeguroEliminar], textos_[kEliminarHorario], Botones::YesNo, Icono::Pregunta, 2};
  entorno_.dialogos.Preguntar(m, vida_.Mientras([this, n, hecho = std::move(hecho)](Respuesta r) {
    if (r == Respuesta::Yes) {
      // Number n stays in the table for reuse, so its cards are released with its days; a schedule
      // added later under n would otherwise inherit them.
      for (int c : tarjetas_.Tarjetas(n)) tarjetas_.Fijar(n, c, false);
      HorarioAcceso& h = tabla_[static_cast<size_t>(n - 1)];
      for (auto& d : h.dias) d.clear();
      h.titulo = TituloPorDefecto(n, textos_);
      modificados_ = true;
    }
    if (hecho) hecho();
  }));
}

void EditorHorarios::IngresarTarjeta(int n, const std::string& inicial, Hecho hecho) {
  // Before Cargar the shown schedule is 0, and Horario(0) would index outside the table.
  if (n < 1) {
    if (hecho) hecho();
    return;
  }
  entorno_.dialogos.PedirTexto(
      textos_[kIngreseTarjeta] + Horario(n).titulo + textos_[kUnoACuatroMil], textos_[kAsignarHorario], inicial,
      vida_.Mientras([this, n, hecho](std::optional<std::string> r) {
        const std::string respuesta = r.value_or("");
        if (respuesta.empty()) {
          if (hecho) hecho();
          return;
        }
        const double valor = Val(respuesta);
        // The range is tested on the double, before the cast, because converting a value that no
        // int holds is undefined. A refused text is offered again; a value of 12.7 would become
        // card 12.
        if (valor < 1 || valor > kTarjetaHorarioMaxima) return IngresarTarjeta(n, respuesta, hecho);
        CambiarTarjeta(n, static_cast<int>(valor), 1, hecho);
      }));
}

// `desde` is where the search resumes after each Yes. With a card in schedules 3 and 8 and n = 5,
// it asks about 3, resumes at 4, asks about 8, resumes at 9 and then assigns 5. No at the second
// question leaves 3 released and 5 unassigned.
void EditorHorarios::CambiarTarjeta(int n, int tarjeta, int desde, Hecho hecho) {
  for (int otro = desde; otro <= kCantidadHorariosAcceso; ++otro) {
    if (otro == n || !tarjetas_.Asignada(otro, tarjeta)) continue;
    const Mensaje m{textos_[kTarjetaAsignada] + Horario(otro).titulo + textos_[kCambiarla], textos_[kAtencionAcento],
                    Botones::YesNoCancel, Icono::Pregunta, 1};
    entorno_.dialogos.Preguntar(m, vida_.Mientras([this, n, tarjeta, otro, hecho](Respuesta r) {
      if (r != Respuesta::Yes) {
        if (hecho) hecho();
        return;
      }
      tarjetas_.Fijar(otro, tarjeta, false);
      modificados_ = true;
      CambiarTarjeta(n, tarjeta, otro + 1, hecho);
    }));
    // The rest belongs to the callback; running on would assign the card before the answer is
    // known.
    return;
  }
  if (!tarjetas_.Asignada(n, tarjeta)) {
    tarjetas_.Fijar(n, tarjeta, true);
    modificados_ = true;
  }
  if (hecho) hecho();
}

void EditorHorarios::InsertarTarjeta(Hecho hecho) { IngresarTarjeta(mostrado_, "", std::move(hecho)); }

void EditorHorarios::EditarTarjeta(int tarjeta, Hecho hecho) {
  if (!tarjetas_.Asignada(mostrado_, tarjeta)) {
    if (hecho) hecho();
    return;
  }
  // Removal comes before the prompt, so an empty answer there leaves the card deleted.
  EliminarTarjeta(tarjeta);
  IngresarTarjeta(mostrado_, std::to_string(tarjeta), std::move(hecho));
}

void EditorHorarios::EliminarTarjeta(int tarjeta) {
  if (!tarjetas_.Asignada(mostrado_, tarjeta)) return;
  tarjetas_.Fijar(mostrado_, tarjeta, false);
  modificados_ = true;
}

bool EditorHorarios::Guardar() {
  const bool horarios = GuardarHorarios(entorno_, textos_, tabla_);
  // The card file is tried only after the schedule file succeeds, so `horarios` also tells which
  // name the message needs. If the second write fails, the first file is already new and
  // modificados_ stays as it was, so the next save writes both.
  const bool porTarjeta = horarios && GuardarHorXCard(entorno_, tarjetas_);
  if (horarios && porTarjeta) {
    modificados_ = false;
    return true;
  }
  entorno_.dialogos.MsgBox(TextoNoSeGrabo(idioma_, horarios ? kArchivoHorXCard : kArchivoHorariosAcceso), Botones::Ok,
                           textos_[kAtencionAcento], Icono::Exclamacion);
  return false;
}

bool EditorHorarios::Aceptar() { return Guardar(); }

void EditorHorarios::ConfirmarSalida(Decidido decidido) {
  if (!modificados_) {
    if (decidido) decidido(true);
    return;
  }
  const Mensaje m{textos_[kModificados], textos_[kModificacion], Botones::YesNoCancel, Icono::Pregunta, 1};
  PreguntarGuardarCambios(
      entorno_.dialogos, m, vida_, [this](AlDecidir guardado) { guardado(Guardar()); },
      [this, decidido = std::move(decidido)](bool salir) {
        // Only the flag is lowered: after No, the edited values stay in memory until Cargar reads
        // the files again.
        if (salir) modificados_ = false;
        if (decidido) decidido(salir);
      });
}

}  // namespace vw
