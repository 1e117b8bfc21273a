#pragma once
// The marks of list sends that did not end ("EnvPend.dat"): one line per
// clock and list, "serial LIST". A send writes its mark before its first
// command and takes it off only once the list went whole, so a list cut
// short (a command the clock did not take, the operator's Cancelar, the
// program stopped) goes whole at the clock's next session, whatever the
// file's date says. The session's sends and the clocks editor's "Enviar
// ahora" keep the same marks.
#include <string>
#include <string_view>

#include "config/clock_tables.h"
#include "platform/entorno.h"

namespace vw {

enum class EnvioLista { Tarjetas, Eventos, Mensajes, Asignaciones, Menues };
inline constexpr const char* kArchivoEnviosPendientes = "EnvPend.dat";
// The address every Ethernet module answers at. Earlier versions kept the
// marks of a clock behind a module under it, where they cannot tell one
// such clock from another.
inline constexpr std::string_view kSerieComunModulos = "99999";

// A marks file that is there but cannot be read counts as marking every
// list: a list goes once too often rather than never.
bool EnvioPendiente(const Entorno& entorno, std::string_view serie, EnvioLista lista);
// False when the mark could not be written (the file is left as it was;
// one that cannot be read is not rewritten, so no other mark is lost).
bool MarcarEnvioPendiente(const Entorno& entorno, std::string_view serie, EnvioLista lista, bool pendiente);

// Where a send keeps its mark: the program folder of `entorno`, under the
// clock's serial. Without a folder the send keeps no mark.
struct MarcaEnvio {
  const Entorno* entorno = nullptr;
  std::string serie;
  bool detrasDeModulo = false;  // a mark under kSerieComunModulos counts as the clock's too
};

// The marks of the clock whose own serial is `serie` (behind a module, the
// one the module holds, never the common address). For a clock behind a
// module, each mark an earlier version kept under the common address first
// becomes the mark of every clock behind a module in the clocks file, and
// of this one: which of them it was for cannot be told, so each sends that
// list whole once rather than one of them never. While that cannot be
// written the old mark stays, and counts for each of them.
MarcaEnvio MarcaDeReloj(const Entorno& entorno, const EstadoConfiguracion& config, std::string serie,
                        bool detrasDeModulo);
// The clock's mark of `lista` (with the rule of an unreadable file above).
bool EnvioPendiente(const MarcaEnvio& marca, EnvioLista lista);

// What became of a send's mark.
struct EstadoMarca {
  bool noAnotada = false;  // not written: were the send cut short, it would not go again whole
  bool noQuitada = false;  // not taken off: the list goes again, whole, at the next session
};

// The mark of a send of `lista`: Anotar before its first command,
// Terminar once it went whole.
class MarcaDeEnvio {
 public:
  MarcaDeEnvio(const MarcaEnvio& marca, EnvioLista lista) : marca_(marca), lista_(lista) {}
  void Anotar();
  void Terminar();
  const EstadoMarca& Estado() const { return estado_; }

 private:
  const MarcaEnvio& marca_;
  EnvioLista lista_;
  EstadoMarca estado_;
};

}  // namespace vw
