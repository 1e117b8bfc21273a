#pragma once
// The rules of the events editor (Eventos): at most 64 rows, one event
// each, filled cell by cell (event, day, time, a bell's duration), one blank
// row after the last event while there is room, and the file the window
// keeps its own name of, so a session that names another events file
// meanwhile never changes what the window writes. Its questions and file
// dialogs hold nobody: a command that asks goes on when the operator
// answers and says it is done through the function it was handed (at once
// when nothing was asked).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/texts/tabla_textos.h"
#include "lists/events_file.h"
#include "platform/entorno.h"

namespace vw {

// The time box's text after a change the operator made, as the box shows
// it: a colon typed where the box holds one already is dropped (the box
// puts it after the hours itself), then the text is completed as it is
// typed (FormatearHora). The keys 0, 7, ":", 3, 0 give 0, 07:, 07:, 07:3
// and 07:30, as 7, 3, 0 do.
std::string HoraTecleada(std::string_view texto);

class EditorEventos {
 public:
  EditorEventos(const Entorno& entorno, const TablaTextos& textos, int idioma);

  // The first activation with the name handed over ("" for none).
  void Iniciar(const std::string& archivo);

  const std::vector<FilaEvento>& Filas() const { return filas_; }
  int CantEventos() const;
  const std::string& Archivo() const { return archivo_; }
  const std::string& Titulo() const { return titulo_; }
  const std::string& Ayuda() const { return ayuda_; }
  bool Modificado() const { return modificado_; }
  bool GuardarHabilitado() const { return guardar_; }
  bool AgregarHabilitado() const { return agregar_; }
  bool EliminarHabilitado() const { return eliminar_; }
  bool BotonesVisibles() const { return botones_; }

  // The pickers: the event catalogue's lines and the nine day texts.
  std::vector<std::string> LineasCatalogo() const;
  std::vector<std::string> LineasDias() const;

  // The column whose editor opens for Enter or a double click on (fila,
  // columna): an empty event sends the day and the time to the event, an
  // empty day sends the time to the day; the duration opens only for a
  // bell; -1 when nothing opens.
  int ColumnaAEditar(int fila, int columna) const;
  // The line the event picker starts on, and the day picker's.
  int PosicionEvento(int fila) const;
  int PosicionDia(int fila) const;

  // An event picked: false for a heading (the picker stays open).
  bool ElegirEvento(int fila, int posicion);
  void ElegirDia(int fila, int indice);
  // The time box's Enter: taken only at five characters. A bell goes on to
  // its duration; any other event is complete. Five characters that are no
  // time from 00:00 to 23:59 are refused with a message and change nothing.
  enum class Hora { Ignorada, Invalida, PedirDuracion, Completa };
  Hora ConfirmarHora(int fila, const std::string& texto);
  // The duration box's Enter: the duration as the row takes it.
  std::string ConfirmarDuracion(int fila, const std::string& texto);

  // Insert or Agregar: the blank row to fill, or nothing with 64 events.
  std::optional<int> Agregar() const;
  // Delete or Eliminar on a row.
  void Eliminar(int fila);

  using Hecho = std::function<void()>;
  using Decidido = std::function<void(bool)>;

  void Nuevo(Hecho hecho = {});
  void Abrir(Hecho hecho = {});
  void Guardar(Hecho hecho = {});
  void GuardarComo(Hecho hecho = {});
  // Salir, Esc, the close box: true when the window may close.
  void Cerrar(Decidido decidido);

 private:
  void Cargar();
  void Ordenar();
  void Completar();
  bool Escribir(const std::string& archivo);
  // Changes not saved: asked whether to save them. False when the operator
  // answered Cancel, or a save answered Yes to did not happen.
  void PreguntarGuardar(Decidido decidido);
  void CerrarArchivoEventos(Decidido decidido);
  bool HayEventos() const;
  bool EsFilaDeDatos(int fila) const;

  const Entorno& entorno_;
  const TablaTextos& textos_;
  int idioma_;
  std::vector<FilaEvento> filas_;
  std::string archivo_;
  std::string titulo_;
  std::string ayuda_;
  bool modificado_ = false;
  bool guardar_ = false;
  bool agregar_ = true;
  bool eliminar_ = false;
  bool botones_ = true;
  Vigencia vida_;
};

}  // namespace vw
