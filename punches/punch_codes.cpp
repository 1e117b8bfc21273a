/*
 * Builds the comma-ended text of punch codes that a clock's option bits keep, and turns such a
 * text into a table that tells whether a code is in it. The text links the two halves, so each
 * code added to it must bring its own comma, the last one included.
 */
#include "punches/punch_codes.h"

namespace vw {

std::string ListaCodigosConservados(int64_t opciones, Modelo modelo) {
  const RasgosModelo& m = Rasgos(modelo);
  std::string lista;
  if (opciones & OpcionLectorPrincipal) lista += m.codigosEntradaSalida ? "E1,E2,S1,S2,20," : "20,";
  if (opciones & OpcionLectorAdicional) lista += "21,";
  if (opciones & OpcionNoHabilitadas) lista += m.codigosRechazoX ? "X1,X2,X3,X4," : "22,23,24,25,";
  if (opciones & OpcionTeclasF) lista += "F1,F2,F3,F4,";
  if (opciones & OpcionOtrosCodigos) {
    // A single digit gets a leading blank, " 0," to " 9,", which makes it a two-character code
    // like the rest.
    for (char d = '0'; d <= '9'; ++d) {
      lista += ' ';
      lista += d;
      lista += ',';
    }
    auto agregarDesde = [&](int desde, int hasta) {
      for (int n = desde; n <= hasta; ++n) {
        lista += static_cast<char>('0' + n / 10);
        lista += static_cast<char>('0' + n % 10);
        lista += ',';
      }
    };
    // 20 to 25 are left out because the reader and refusal bits above decide on them.
    agregarDesde(0, 19);
    agregarDesde(26, 99);
    lista += "MV,PA,FH,";
  }
  return lista;
}

CodigosConservados::CodigosConservados(std::string_view listaTexto)
    : texto_(listaTexto), vacia_(listaTexto.empty()) {
  // A two-character code is kept exactly when "code," stands somewhere in
  // the text: mark every pair of characters that a comma follows.
  for (size_t i = 0; i + 2 < texto_.size(); ++i) {
    if (texto_[i + 2] != ',') continue;
    const auto alto = static_cast<unsigned char>(texto_[i]);
    const auto bajo = static_cast<unsigned char>(texto_[i + 1]);
    // Unsigned bytes keep the index within 0 to 65535: "20" is bytes 50 and 48, so 50 * 256 + 48 =
    // 12848.
    dos_[static_cast<size_t>(alto) << 8 | bajo] = true;
  }
}

bool CodigosConservados::Conserva(std::string_view codigo) const {
  if (codigo.size() == 2) {
    const auto alto = static_cast<unsigned char>(codigo[0]);
    const auto bajo = static_cast<unsigned char>(codigo[1]);
    return dos_[static_cast<size_t>(alto) << 8 | bajo];
  }
  std::string buscado(codigo);
  buscado += ',';
  return texto_.find(buscado) != std::string::npos;
}

}  // namespace vw
