/*
 * Turns run-time error numbers into Spanish descriptions by searching a fixed table, with one
 * generic text for the rest. In a new entry, a \x escape takes in every hexadecimal digit after
 * it, so an accent followed by a letter from a to f needs the literal split in two.
 */
#include "core/error_texts.h"

#include <array>
#include <utility>

namespace vw {

namespace {

// Texts in Windows-1252: \xE1 á, \xE9 é, \xED í, \xF3 ó, \xFA ú, \xF1 ñ.
constexpr std::array<std::pair<int, const char*>, 29> kDescripciones{{
    {3, "Return sin GoSub"},
    {5, "Llamada a procedimiento o argumento no v\xE1lido"},
    {6, "Desbordamiento"},
    {7, "Memoria insuficiente"},
    {9, "Sub\xEDndice fuera de rango"},
    {10, "La matriz es fija o est\xE1 bloqueada temporalmente"},
    {11, "Divisi\xF3n por cero"},
    {13, "Tipos incompatibles"},
    {14, "Espacio de cadenas insuficiente"},
    {28, "Espacio de pila insuficiente"},
    {35, "Procedimiento no definido"},
    {48, "Error al cargar una biblioteca"},
    {52, "Nombre o n\xFAmero de archivo incorrecto"},
    {53, "No se encontr\xF3 el archivo"},
    {54, "Modo de archivo incorrecto"},
    {55, "El archivo ya est\xE1 abierto"},
    {57, "Error de entrada/salida en el dispositivo"},
    {58, "El archivo ya existe"},
    {61, "Disco lleno"},
    {62, "Se ley\xF3 m\xE1s all\xE1 del final del archivo"},
    {67, "Demasiados archivos"},
    {68, "Dispositivo no disponible"},
    {70, "Permiso denegado"},
    {71, "El disco no est\xE1 listo"},
    {75, "Error de acceso a la ruta o al archivo"},
    {76, "No se encontr\xF3 la ruta de acceso"},
    {91, "Variable de objeto no establecida"},
    {94, "Uso no v\xE1lido de Null"},
    {380, "Valor de propiedad no v\xE1lido"},
}};

constexpr const char* kErrorDesconocido = "Error no identificado";

}  // namespace

std::string DescripcionError(int numero) {
  // The array's size has to match its entries: a larger size would add pairs with number 0 and a
  // null text, and a lookup of 0 would then build a string from a null pointer.
  for (const auto& [n, texto] : kDescripciones) {
    if (n == numero) return texto;
  }
  return kErrorDesconocido;
}

}  // namespace vw
