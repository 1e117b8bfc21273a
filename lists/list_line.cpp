#include "lists/list_line.h"

#include <algorithm>

#include "platform/runtime.h"
#include "platform/text_file.h"

namespace vw {

bool LlevaCaracterDeControl(std::string_view texto) {
  return std::any_of(texto.begin(), texto.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b < 32 || b == 127;
  });
}

DefectoLinea DefectoTarjeta(std::string_view tarjeta) {
  const std::string t = Trim(tarjeta);
  return t.empty() || SonDigitos(t) ? DefectoLinea::Ninguno : DefectoLinea::NoEsTarjeta;
}

DefectoLinea DefectoTextoLibre(std::string_view texto) {
  return LlevaCaracterDeControl(texto) ? DefectoLinea::CaracterDeControl : DefectoLinea::Ninguno;
}

bool HoraPosible(std::string_view horas, std::string_view minutos) {
  if (horas.size() != 2 || minutos.size() != 2 || !SonDigitos(horas) || !SonDigitos(minutos)) return false;
  return (horas[0] - '0') * 10 + (horas[1] - '0') <= 23 && (minutos[0] - '0') * 10 + (minutos[1] - '0') <= 59;
}

std::optional<TextoLista> LeerTextoLista(const std::filesystem::path& archivo) {
  const auto contenido = LeerArchivo(archivo);
  if (!contenido) return std::nullopt;
  const std::string texto = TextoDelSistema(*contenido);
  return TextoLista{PartirLineas(texto), static_cast<int64_t>(texto.size())};
}

}  // namespace vw
