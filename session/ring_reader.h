#pragma once
// The VORN punch ring read straight from clock memory with the verified
// block reader; its records are decoded in punches/vorn_ring_decoder.h.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "platform/date_time.h"
#include "punches/vorn_ring_decoder.h"
#include "session/clock_dialogue_values.h"
#include "session/late_reply_checks.h"

namespace vw {

// Failed block reads one verified read allows, and whole passes it makes
// when the overlap check keeps failing.
inline constexpr int kFallosLecturaVerificada = 5;
inline constexpr int kPasadasLecturaVerificada = 3;

// Clock memory from `desde` to `hasta` + 3 (one character per byte), read
// in blocks whose overlaps are checked; a failed check repeats the read.
struct LecturaVerificada {
  bool ok = false;
  std::string datos;
  NotaSesion motivo;
};
LecturaVerificada Traer_Memoria_Desde_Hasta(DialogoReloj& d, int64_t desde, int64_t hasta);

// The whole ring read of a VORN clock, in ring order: every punch line for
// the history file, the valid ones for the capture file, the rejected ones
// for the rejected-lines log. Every record the pointers bound is decoded,
// whatever the clock counted: a punch made while the session ran, or a
// count lower than what the ring holds, leaves more there than counted.
struct LecturaAnillo {
  bool ok = false;
  NotaSesion motivo;
  int contados = 0;                       // records counted as punches
  std::vector<FichadaLeida> leidas;
  std::vector<int64_t> desplazamientos;   // per punch: its record's distance from the transmit pointer
};
// From the pointers the opening read; what it took is kept in the
// dialogue (anilloVorn).
LecturaAnillo Capture_Memoria_de_PtXmt_a_PtFin(DialogoReloj& d);
// The records that came after what the read took, up to the end pointer
// `hasta`: the whole read again, with them.
LecturaAnillo AmpliarLecturaAnillo(DialogoReloj& d, int64_t hasta);

// The ring's records in `datos` decoded from `estado` on, every one, as
// the dialogue's clock writes its lines; and one punch of them as a read
// hands it over.
DecodificacionAnillo DecodificarAnilloEnDialogo(DialogoReloj& d, std::string_view datos, EstadoAnilloVorn estado);
FichadaLeida FichadaDeAnillo(const LineaAnillo& l);

// The stretches of the ring's records from `desde` to the end pointer
// `hasta`, in ring order (`p` gives the ring); none when they are the same
// place.
std::vector<TramoAnillo> TramosEntre(const PunterosAnilloVorn& p, int64_t desde, int64_t hasta);

// The ring's memory from `desde` to the end pointer `hasta`, in ring order
// (`p` gives the ring), each stretch read verified; nothing to read when
// they are the same place. `tramos`, when given, gets each stretch.
LecturaVerificada LeerDeAnillo(DialogoReloj& d, const PunterosAnilloVorn& p, int64_t desde, int64_t hasta,
                               std::vector<MemoriaTomada>* tramos = nullptr);

// The ring's pointers read again at 0x900C; nothing when they cannot be
// read or make no sense.
std::optional<PunterosAnilloVorn> PunterosActuales(DialogoReloj& d);

// The ring as the opening's pointers show it: nothing when they make no
// sense, otherwise whether it holds no record.
std::optional<bool> AnilloVornVacio(DialogoReloj& d);

}  // namespace vw
