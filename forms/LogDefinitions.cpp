/*
 * Defines the single title list that all templates share.
 */
#include "forms/LogDefinitions.h"

CStringList EventTitles;
