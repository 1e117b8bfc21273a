#pragma once
// Asking a clock who it is: commands "A" and "B" on a direct line, or the
// identification a module keeps in its memory. Also the device type letter
// kept inside field 12 of the working record.
#include <string>
#include <string_view>
#include "config/clock_identification.h"
#include "config/module_clocks.h"
#include "link/link_context.h"

namespace vw {

inline constexpr int kLargoIdentificacion = 18;  // STX, 15 characters, ETX, BCC
inline constexpr std::string_view kDireccionModulo = kDireccionModulos;

// A serial from a clock can name files and is written to the clocks file,
// so it must be five characters that are safe there: printable, and none of
// ^ \ / : * ? " < > |.
bool SerieAceptable(std::string_view serie);

// What the identification gave: okA and okB end with the same value: True,
// or False when "A" or "B" was not acknowledged or not answered, when the
// clock's serial is unusable, or when an unconfigured module was not taken
// (declined by the operator, or nobody was there to ask:
// MotivoFallo::ModuloNoConfigurado). `resultado` is the last exchange (and why it failed).
struct Identificacion {
  bool okA = false;
  bool okB = false;
  RespuestaIdentificacion ident;  // the answer to "A"
  RespuestaEstado estado;         // the answer to "B"; empty when not asked
  ResultadoEnlace resultado;
};
// Another clock marked connected (RelojConectado) is so no more: what the
// connection knows of its clock becomes this one's. RelojIdentificado is
// this record when it answered, none otherwise; IdentReloj is then its
// answer, whoever asked.
Identificacion IdentificarEquipo(Enlace& e, int indice, const Cancelacion& cancelar);

// Writes the type character of field 12 of the saved record `indice` (the
// one before the first "\") for the identification's first letter
// (TipoEquipoDeLetra). A field without room for it is left alone. An open
// clocks editor takes it into its copy when the operator left it alone.
void SetTipoEquipo(Enlace& e, int indice, char letra);
// That character; "" when field 12 has no place for it.
std::string GetTipoEquipo(const Enlace& e, int indice);

// The serial of the clock identified last as its own: behind a module the
// one the module holds (SerieReloj is then the modules' common address,
// which every clock behind a module shares), otherwise SerieReloj.
std::string SerieDelReloj(const EstadoEnlace& estado);

// The question to the operator for a module holding the serial `serie`
// that no clock record has.
std::string PreguntaModuloNoConfigurado(const Enlace& e, std::string_view serie);

// Nobody is there to answer the link's questions now
// (EstadoEnlace::SesionDesatendida): they are not asked, and answered No.
bool NadieResponde(const Enlace& e);

}  // namespace vw
