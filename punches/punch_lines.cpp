/*
 * Turns one capture line into an output line by laying it out and then overwriting fixed positions
 * of that same text, so the order of the steps matters. The previous raw line and a pending F3
 * card carry over between calls, so lines must come in capture order.
 */
#include "punches/punch_lines.h"

#include "platform/runtime.h"

namespace vw {

ConstructorLineas::Paso ConstructorLineas::Agregar(std::string_view linea, std::string& bloque) {
  const auto c = LeerLineaCaptura(linea);
  if (!c || !CapturaCompleta(*c)) return Paso::Ilegible;
  const CamposFormato& f = p_.campos;
  const std::string_view codigo = c->codigo;

  // SAP: an F3 punch only lends its card to the next line's second date.
  if (p_.sap && codigo == "F3") {
    tarjetaF3_ = AlinearDerecha(Trim(c->tarjeta), 8, '0');
    return Paso::Descartada;
  }

  if (p_.opciones & OpcionSinRepetidas) {
    // The whole raw line is compared, so only an immediate repeat is dropped; a line is remembered
    // even when its code is filtered out below.
    if (linea == previa_) return Paso::Descartada;
    previa_.assign(linea);
  }

  const bool conMapa = p_.mapa.EnUso();
  std::string salida = FormatearLinea(f, *c, !conMapa);

  if (conMapa && f.legajo.Presente()) {
    const std::string tarjeta = ValorTarjeta(c->tarjeta);
    // A card the map does not know keeps its own number, as without a map,
    // rather than borrowing another card's employee.
    if (const std::string* legajo = p_.mapa.Buscar(tarjeta))
      PonerEn(salida, f.legajo.pos, AlinearDerecha(*legajo, f.legajo.largo, ' '), f.legajo.largo);
    else
      PonerEn(salida, f.legajo.pos, AlinearDerecha(tarjeta, f.legajo.largo, '0'), f.legajo.largo);
  }

  // The menu is looked up by the code standing in the laid-out line, before the translation
  // overwrites it.
  if (f.codigo.Presente() && (p_.opciones & OpcionEquipoComedor) && !p_.menus.Vacio()) {
    if (const std::string* menu = p_.menus.Buscar(Mid(salida, f.codigo.pos, 2)))
      salida += SufijoComedor(*menu, p_.opciones);
  }

  RestaurarLiterales(salida, f);

  std::string_view traducido = codigo;
  std::string_view columnaSap = "00";
  if (f.codigo.Presente() && !p_.traduccion.Vacia()) {
    if (const std::string* nuevo = p_.traduccion.Traducir(codigo)) {
      traducido = *nuevo;
      if (p_.sap) columnaSap = ValorColumnaSap(*nuevo);
    }
  }

  if (p_.sap) {
    PonerEn(salida, 20, columnaSap, 2);
    PonerEn(salida, 34, columnaSap, 2);
    if (tarjetaF3_) {
      PonerEn(salida, 22, *tarjetaF3_, 8);
      // The card is lent once: the next line to get this far uses it up, even if the filter below
      // drops that line.
      tarjetaF3_.reset();
    }
  }

  if (f.codigo.Presente())
    PonerEn(salida, f.codigo.pos, AlinearDerecha(traducido, f.codigo.largo, ' '), f.codigo.largo);

  const int64_t acortado = conMapa ? 0 : HacerTarjetaVariable(salida, f);

  // The filter tests the captured code, not its translation, so translating a kept "20" cannot
  // lose the punch.
  if (!p_.conservados.Conserva(codigo)) return Paso::Descartada;
  bloque += FinDeLinea(salida, f, acortado);
  return Paso::Escrita;
}

}  // namespace vw
