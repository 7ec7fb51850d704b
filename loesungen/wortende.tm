0
0
10

a
bba
0
0
1
 
 
L
0
0
0
a
a
R
0
0
0
b
b
R
0
1
1
 
 
S
0
1
1
a
a
S
0
1
1
b
b
S
0
