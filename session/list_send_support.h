#pragma once
// What the list sends of the session share: a file's modification moment,
// the "send only when changed" test, the per-clock marks of sends that did
// not end, and the transfer panel's progress.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "lists/list_destination.h"
#include "lists/list_line.h"
#include "lists/list_texts.h"
#include "lists/pending_sends.h"
#include "platform/date_time.h"
#include "platform/entorno.h"
#include "session/clock_dialogue_values.h"

namespace vw {

// The file's modification moment in local time; nothing when it is missing.
std::optional<FechaHora> FechaArchivo(const std::filesystem::path& archivo);

// The pending-send mark (lists/pending_sends.h) of a list of the clock in
// hand; `nombre` names the list. A mark that cannot be written is a write
// failure like any other: the report and the failures log say it, and what
// it means for the list.
void MarcarEnvio(DialogoReloj& d, EnvioLista lista, const std::string& nombre, bool pendiente);
// Where the list senders keep the clock's mark: under its own serial (also
// behind a module) and its line, as its record of punches saved is kept
// (lists/pending_sends.h).
MarcaEnvio MarcaDelReloj(DialogoReloj& d);
// What became of a sender's mark, said as MarcarEnvio says it.
void AvisarMarca(DialogoReloj& d, const EstadoMarca& marca, const std::string& nombre);

// The clock's last erase as a moment of the past: taken in the PC's year,
// one that lies ahead of `ahora` belongs to the year before.
FechaHora BorradoEnElPasado(const FechaHora& borrado, const FechaHora& ahora);

// "Send only when changed": with the clock's option bit set, a list goes
// when its moment is not earlier than the clock's last erase, or when its
// last send to this clock did not end. With the bit clear it always goes.
bool DebeEnviarse(DialogoReloj& d, int64_t bitOpcion, std::optional<FechaHora> fecha, EnvioLista lista);

// The lines of one list file that do not go to the clock because they are
// not sound (lists/list_line.h): the first few are said one by one, by
// file, line number and why, in the report and the failures log; the
// others are counted in one more note when the send ends.
// Where a line's number is its place on the clock (the ticket format), a
// line left out would leave the clock with what it held there: such a
// line goes empty instead (the caller sends it so), and the notes say so.
enum class LineaNoSana { NoSeEnvia, SeEnviaVacia };
class LineasOmitidas {
 public:
  static constexpr int kNombradas = kLineasNombradas;
  LineasOmitidas(DialogoReloj& d, std::string archivo, LineaNoSana trato = LineaNoSana::NoSeEnvia)
      : d_(d), archivo_(std::move(archivo)), trato_(trato) {}
  ~LineasOmitidas();
  LineasOmitidas(const LineasOmitidas&) = delete;
  LineasOmitidas& operator=(const LineasOmitidas&) = delete;
  // True when line `numero` (from 1) may be sent as it is; otherwise it is
  // noted.
  bool Aceptar(DefectoLinea defecto, size_t numero);

 private:
  DialogoReloj& d_;
  std::string archivo_;
  LineaNoSana trato_;
  int omitidas_ = 0;
};

// The clock in hand as the destination of a list sender: the commands go
// through the dialogue, the pauses are the transfer panel's, the progress
// shows on it (the moving indicator by the count sent, or by the bytes
// read, in steps of `medida`) and each line left out is noted.
class DestinoDialogo final : public DestinoLista {
 public:
  enum class Indicador { PorEnviados, PorBytes };
  DestinoDialogo(DialogoReloj& d, const std::string& nombre, Indicador indicador, int medida)
      : d_(d), omitidas_(d, nombre), indicador_(indicador), medida_(medida) {}
  bool Enviar(const std::string& comando) override;
  bool EnviarCierre(const std::string& comando) override;
  std::optional<std::string> LeerMemoria(int64_t direccion) override;
  bool Abortado() override;
  void Pausa(double segundos) override;
  void Avance(int64_t leidos, int64_t largo, int64_t enviados) override;
  void Omitida(DefectoLinea defecto, size_t numero) override { omitidas_.Aceptar(defecto, numero); }
  // What the clock held may have changed (CuentaComandos).
  bool PudoCambiarReloj() const { return cuenta_.PudoCambiarReloj(); }

 private:
  DialogoReloj& d_;
  LineasOmitidas omitidas_;
  Indicador indicador_;
  int medida_;
  CuentaComandos cuenta_;
};

// A list send cut short, after the clock took `tomados` of the `aEnviar`
// cards or events of `nombre`: the dialogue fails saying why it stopped,
// what the clock took and what it holds (the file's part, or what it held
// before, when `incompleta` is false), as "Enviar ahora" says it.
void FallarEnvioCortado(DialogoReloj& d, bool eventos, const std::string& nombre, int64_t tomados, int64_t aEnviar,
                        bool incompleta);

// The file's name as the transfer panel shows it.
std::string NombreMostrado(std::string_view nombre);

// A list file of the clock record, resolved in the program folder.
std::filesystem::path ArchivoDeLista(DialogoReloj& d, std::string_view nombre);

// A blocking pause taken even while the session window is minimised.
void PausaSiempre(DialogoReloj& d, double segundos);

// The transfer panel's percentage of `hecho` out of `total` (0 when the
// total is 0).
int Porcentaje(int64_t hecho, int64_t total);

}  // namespace vw
