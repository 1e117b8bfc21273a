#include "lists/schedules_editor.h"

#include "lists/list_texts.h"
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
  mostrado_ = 0;
  modificados_ = false;
  Mostrar(1);
}

std::string EditorHorarios::EntradaTarjeta(int tarjeta) { return Right(Space(8) + std::to_string(tarjeta), 8); }

void EditorHorarios::Mostrar(int n) {
  if (n < 1 || n > kCantidadHorariosAcceso || n == mostrado_) return;
  mostrado_ = n;
  listaHabilitada_ = Horario(n).EnUso();
}

std::string EditorHorarios::NombreDia(int r) const {
  static constexpr int kSlots[7] = {706, 705, 704, 703, 702, 1272, 1273};
  return r >= 1 && r <= 7 ? textos_[kSlots[r - 1]] : std::string();
}

void EditorHorarios::PedirDescripcion(int n, bool recortar) {
  const std::string pregunta =
      textos_[kIngreseDescripcion] + "\"" + textos_[kAdministrativo] + "\".";
  const std::string respuesta = entorno_.dialogos.InputBox(pregunta, textos_[kNombreHorario], "").value_or("");
  tabla_[static_cast<size_t>(n - 1)].titulo =
      TituloPorDefecto(n, textos_) + ": " + (recortar ? Trim(respuesta) : respuesta);
}

int EditorHorarios::EditarDia(int n, int r) {
  if (n < 1 || n > kCantidadHorariosAcceso || r < 1 || r > 7) return r;
  HorarioAcceso& h = tabla_[static_cast<size_t>(n - 1)];
  for (;;) {
    if (h.dias[0].empty() && h.titulo.size() < 11) PedirDescripcion(n, false);
    std::string inicial = h.dias[static_cast<size_t>(r - 1)];
    if (inicial.empty() && r >= 2 && r <= 5) inicial = h.dias[static_cast<size_t>(r - 2)];
    DiaNormalizado d;
    for (;;) {
      const std::string escrito =
          entorno_.dialogos
              .InputBox(textos_[kIngreseHorario] + NombreDia(r), textos_[kIngresoHorario] + " " + std::to_string(n),
                        inicial)
              .value_or("");
      d = NormalizarHorarioDia(escrito);
      if (d.resultado == ResultadoDia::Vacio || d.resultado == ResultadoDia::Aceptado) break;
      const int mensaje = d.resultado == ResultadoDia::CantidadMala ? kFaltaHorario : kHoraIncorrecta;
      if (entorno_.dialogos.MsgBox(textos_[mensaje], Botones::YesNo, textos_[kErrorHorario], Icono::Pregunta) !=
          Respuesta::Yes)
        return r;
      inicial = d.texto;
    }
    if (d.resultado == ResultadoDia::Vacio) return r;
    std::string& dia = h.dias[static_cast<size_t>(r - 1)];
    if (d.texto == dia) return r;
    dia = d.texto;
    modificados_ = true;
    if (r >= 7) return r;
    ++r;
  }
}

std::optional<int> EditorHorarios::Agregar() {
  int libre = 0;
  for (int n = 1; n <= kCantidadHorariosAcceso && libre == 0; ++n)
    if (!Horario(n).EnUso()) libre = n;
  if (libre == 0) {
    entorno_.dialogos.MsgBox(textos_[kSinLibres]);
    return std::nullopt;
  }
  Mostrar(libre);
  PedirDescripcion(libre, true);
  EditarDia(libre, 1);
  return libre;
}

void EditorHorarios::LimpiarDia(int n, int r) {
  if (n < 1 || n > kCantidadHorariosAcceso || r < 1 || r > 7) return;
  std::string& dia = tabla_[static_cast<size_t>(n - 1)].dias[static_cast<size_t>(r - 1)];
  if (dia.empty()) return;
  dia.clear();
  modificados_ = true;
}

void EditorHorarios::EliminarHorario(int n) {
  if (n < 1 || n > kCantidadHorariosAcceso) return;
  if (entorno_.dialogos.MsgBox(textos_[kSeguroEliminar], Botones::YesNo, textos_[kEliminarHorario], Icono::Pregunta,
                               2) != Respuesta::Yes)
    return;
  for (int c : tarjetas_.Tarjetas(n)) tarjetas_.Fijar(n, c, false);
  HorarioAcceso& h = tabla_[static_cast<size_t>(n - 1)];
  for (auto& d : h.dias) d.clear();
  h.titulo = TituloPorDefecto(n, textos_);
  modificados_ = true;
}

void EditorHorarios::IngresarTarjeta(const std::string& inicial) {
  if (mostrado_ < 1) return;
  const HorarioAcceso& h = Horario(mostrado_);
  std::string respuesta = inicial;
  double valor = 0;
  for (;;) {
    respuesta = entorno_.dialogos
                    .InputBox(textos_[kIngreseTarjeta] + h.titulo + textos_[kUnoACuatroMil], textos_[kAsignarHorario],
                              respuesta)
                    .value_or("");
    if (respuesta.empty()) return;
    valor = Val(respuesta);
    if (valor >= 1 && valor <= kTarjetaHorarioMaxima) break;
  }
  const int tarjeta = static_cast<int>(valor);
  for (int otro = 1; otro <= kCantidadHorariosAcceso; ++otro) {
    if (otro == mostrado_ || !tarjetas_.Asignada(otro, tarjeta)) continue;
    const Respuesta r = entorno_.dialogos.MsgBox(textos_[kTarjetaAsignada] + Horario(otro).titulo + textos_[kCambiarla],
                                                 Botones::YesNoCancel, textos_[kAtencionAcento], Icono::Pregunta);
    if (r != Respuesta::Yes) return;
    tarjetas_.Fijar(otro, tarjeta, false);
    modificados_ = true;
  }
  if (tarjetas_.Asignada(mostrado_, tarjeta)) return;
  tarjetas_.Fijar(mostrado_, tarjeta, true);
  modificados_ = true;
}

void EditorHorarios::InsertarTarjeta() { IngresarTarjeta(""); }

void EditorHorarios::EditarTarjeta(int tarjeta) {
  if (!tarjetas_.Asignada(mostrado_, tarjeta)) return;
  EliminarTarjeta(tarjeta);
  IngresarTarjeta(std::to_string(tarjeta));
}

void EditorHorarios::EliminarTarjeta(int tarjeta) {
  if (!tarjetas_.Asignada(mostrado_, tarjeta)) return;
  tarjetas_.Fijar(mostrado_, tarjeta, false);
  modificados_ = true;
}

bool EditorHorarios::Guardar() {
  const bool horarios = GuardarHorarios(entorno_, textos_, tabla_);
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

bool EditorHorarios::ConfirmarSalida() {
  if (!modificados_) return true;
  const Respuesta r =
      entorno_.dialogos.MsgBox(textos_[kModificados], Botones::YesNoCancel, textos_[kModificacion], Icono::Pregunta);
  if (r == Respuesta::Cancel) return false;
  if (r == Respuesta::Yes) return Guardar();
  modificados_ = false;
  return true;
}

}  // namespace vw
