#pragma once
// What an erase took from the ring of a clock behind its module without
// their being read (session/ring_recovery.h). Each read takes the module's
// whole memory as its image, what lies behind the ring's start pointer too,
// so the records are taken from there and decoded from where the earlier
// read left them.
#include <optional>
#include <string_view>
#include <vector>

#include "punches/module_image_decoder.h"
#include "punches/unerased_record.h"
#include "punches/vorn_ring_decoder.h"
#include "session/clock_dialogue_values.h"

namespace vw {

// The module's memory, 0x8000-0xFFFF one byte a character, as the two
// images the decoder takes.
struct ImagenesModulo {
  ImagenMemoria primera;
  ImagenMemoria segunda;
};
ImagenesModulo ImagenesDeMemoria(std::string_view memoria);

// The module's image read (its two halves) decoded on the model's ring.
ResultadoDecodificacion DecodificarImagen(DialogoReloj& d, const ImagenMemoria& primera,
                                          const ImagenMemoria& segunda);

// The ring the dialogue's image read (d.imagenModulo) was decoded on.
AnilloModulo AnilloDeImagen(const DialogoReloj& d);

// The ring of a decoded image as its header's pointers give it: its start
// pointer is the transmit pointer. Not valid when the header gave none.
PunterosAnilloVorn PunterosDeImagen(const ResultadoDecodificacion& dec);

// The ring of the dialogue's image read (d.imagenModulo) holds no record.
bool AnilloDeImagenVacio(const DialogoReloj& d);

// Where the dialogue's image read (d.imagenModulo, d.memoriaModulo) stands,
// for the record of punches saved; nothing when its ring held no record.
std::optional<AnilloSinBorrar> PosicionDeImagen(const DialogoReloj& d);

// When the clock's record says where an earlier read of its image stood
// and the start pointer of the image just read (d.imagenModulo) has passed
// it, the records between are decoded from the image (kept in the
// dialogue, to be saved first), or the report says why they cannot be.
// False when they cannot be decoded soundly: the download has failed,
// saying why, and nothing is erased.
bool RecuperarTrasInicioDeImagen(DialogoReloj& d);

}  // namespace vw
